// KOVRA16.EXE: the program's entry point. The application object is made
// before it runs; the main window's constructor is the start-up sequence and
// the message loop runs until the main window is gone.
#include "app/main_window.h"
#include "archive/archiver_set.h"
#include "framework/w_app.h"
#include "win16/ipc.h"
#include "win16/text.h"

#include <string>

namespace {

W_App App;

// An argument as the program reads text: the desktop hands arguments over
// in UTF-8; bytes that are no UTF-8 (or have no cp932 form) stay as given.
std::string ProgramText(const char* argument) {
  std::string cp932;
  return Utf8ToCp932Exact(argument, cp932) ? cp932 : std::string(argument);
}

// The command line as one text: the arguments in cp932, joined by blanks.
// An argument that holds a blank (and no double quote of its own) is quoted
// as the program reads it back: an option's value after its "=", any other
// word whole.
std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string word = ProgramText(argv[i]);
    if (!line.empty()) line += ' ';
    if (word.find(' ') == std::string::npos || word.find('"') != std::string::npos) {
      line += word;
      continue;
    }
    size_t equals = word.find('=');
    bool option = (word[0] == '/' || word[0] == '-') && equals != std::string::npos && equals < word.find(' ');
    if (option) {
      line += word.substr(0, equals + 1) + '"' + word.substr(equals + 1) + '"';
    } else {
      line += '"' + word + '"';
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  static std::string commandLine = CommandLineOf(argc, argv);
  App.Init(nullptr, GetPreviousInstance(), commandLine.c_str(), SW_SHOWNORMAL);
  auto* mainWin = new KovraMainWin;
  App.MainWin = mainWin;
  // The archivers' dialogs and entries are owned by the main window.
  SetArchiverOwner(mainWin->Handle());
  if (mainWin->Handle()) App.Run();
  App.MainWin = nullptr;
  delete mainWin;
  SetArchiverOwner(nullptr);
  UnloadArchivers();
  return App.exitCode;
}
