#include "app/startup/host_arguments.h"

#include "win16/dos.h"
#include "win16/text.h"

bool IsOptionForm(const std::string& argument) {
  if (argument.size() < 3 || (argument[0] != '/' && argument[0] != '-')) return false;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  char first = upper(argument[1]), second = upper(argument[2]);
  if (second == '=' && (first == 'D' || first == 'P' || first == 'H')) return true;
  return argument.size() == 3 && first == 'M' && (second == 'X' || second == 'N');
}

std::vector<ProgramArgument> ProgramArguments(const std::vector<std::string>& arguments) {
  std::vector<ProgramArgument> out;
  for (const std::string& argument : arguments) {
    ProgramArgument word;
    char dos[DOS_PATH_SIZE];
    unsigned error = IsOptionForm(argument) || argument.empty()
                         ? ERROR_FILE_NOT_FOUND
                         : _dos_fromhost(argument.c_str(), dos, sizeof dos);
    if (error == 0) {
      word.text = dos;
    } else if (error == ERROR_INVALID_DRIVE || error == ERROR_FILENAME_EXCED_RANGE) {
      word.text = argument;
      word.refused = true;
    } else if (!Utf8ToCp932Exact(argument, word.text)) {
      // Bytes that are no UTF-8 (or have no cp932 form) stay as given.
      word.text = argument;
    }
    out.push_back(std::move(word));
  }
  return out;
}

std::string UnreachablePathText(const std::string& utf8Path) {
  return Utf8ToCp932(utf8Path + u8"\nこのフォルダーはどのドライブにもないため開けません");
}
