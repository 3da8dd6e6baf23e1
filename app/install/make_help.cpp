// Build step: writes the help document (HelpDocument) to FILE, whole,
// through a temporary renamed over it. Usage: make_help FILE
#include "app/install/help_document.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_help FILE\n");
    return 2;
  }
  std::string document = HelpDocument();
  std::string temporary = std::string(argv[1]) + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    std::perror(temporary.c_str());
    return 1;
  }
  bool written = std::fwrite(document.data(), 1, document.size(), out) == document.size();
  written = std::fclose(out) == 0 && written;
  if (!written || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::perror(argv[1]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
