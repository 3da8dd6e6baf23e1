// The script parser: resource statements (DIALOG, DIALOGEX, MENU,
// ACCELERATORS, STRINGTABLE, BITMAP, ICON, CURSOR) read from preprocessed
// tokens into compiled resources. Each statement's parser lives in its own
// file; this class holds what they share.
#pragma once

#include "preprocessor.h"
#include "resource_model.h"

#include <map>
#include <string>
#include <vector>

namespace rc {

class ScriptParser {
 public:
  ScriptParser(const std::vector<Token>& tokens, const Preprocessor& files);

  // Reads the whole script. Returns its resources in the order written, the
  // string tables' blocks last; fails at the first error.
  std::vector<Resource> parse();
  // The bitmap, icon and cursor files the script named.
  const std::vector<std::string>& dataFiles() const { return dataFiles_; }

 private:
  // Statements (dialog_parser.cpp, menu_parser.cpp, table_parser.cpp, image_statements.cpp).
  void parseDialog(Resource& resource, bool extended);
  void parseControl(const Token& keyword, bool extended, ByteWriter& out);
  void parseMenu(Resource& resource);
  void parseAccelerators(Resource& resource);
  void parseStringTable();
  void parseImage(Resource& resource, const Token& keyword);
  std::vector<Resource> stringTableBlocks() const;

  // Shared helpers (script_parser.cpp).
  int64_t number();
  int64_t numberIn(int64_t low, int64_t high, const char* what);
  uint16_t controlId();
  int16_t coordinate();
  // One or more adjacent string literals as cp932.
  std::string text(bool allowNul = false);
  // A resource name: an identifier or a string is a name, anything else a number.
  Name resourceName();
  void skipMemoryFlags();
  void expectBegin();
  bool takeEnd();
  void comma() { cursor_.expectPunct(","); }

  TokenCursor cursor_;
  const Preprocessor& files_;
  std::vector<std::string> dataFiles_;
  std::map<uint16_t, std::pair<std::string, Location>> strings_;
};

}  // namespace rc
