// KOVRA16.EXE: the program's entry point. The application object is made
// before it runs; the main window's constructor is the start-up sequence and
// the message loop runs until the main window is gone.
#include "app/main_window.h"
#include "framework/w_app.h"
#include "win16/ipc.h"

#include <string>

namespace {

W_App App;

// The command line as one text: the arguments joined by blanks, each one
// that holds a blank in double quotes.
std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (!line.empty()) line += ' ';
    if (word.find(' ') != std::string::npos) {
      line += '"' + word + '"';
    } else {
      line += word;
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
  if (mainWin->Handle()) App.Run();
  App.MainWin = nullptr;
  delete mainWin;
  return App.exitCode;
}
