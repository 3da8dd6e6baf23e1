// BITMAP, ICON and CURSOR statements: a resource from a file, looked for
// beside the script that names it, then in the include folders.
#include "script_parser.h"

#include "images.h"

#include <strings.h>

namespace rc {

void ScriptParser::parseImage(Resource& resource, const Token& keyword) {
  skipMemoryFlags();
  const Token& file = cursor_.next();
  if (file.kind != TokenKind::String) Fail(file.where, "expected a file name in double quotes");
  if (file.text.empty()) Fail(file.where, "the file name is empty");
  if (file.text.find('\\') != std::string::npos) Fail(file.where, "write file names with '/', not '\\'");
  std::string path = files_.findFile(file.text, file.where.file, true);
  if (path.empty()) Fail(file.where, "cannot find " + file.text);
  dataFiles_.push_back(path);
  if (strcasecmp(keyword.text.c_str(), "BITMAP") == 0) {
    resource.data = LoadBitmapSource(path, file.where);
  } else {
    resource.data = LoadPointerSource(path, file.where);
  }
}

}  // namespace rc
