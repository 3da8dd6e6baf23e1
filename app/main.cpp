// KOVRA16.EXE: the program's entry point. The application object is made
// before it runs; the main window's constructor is the start-up sequence and
// the message loop runs until the main window is gone.
#include "app/main_window.h"
#include "app/startup/host_arguments.h"
#include "archive/archiver_set.h"
#include "framework/w_app.h"
#include "win16/ipc.h"
#include "win16/text.h"

#include <string>
#include <vector>

namespace {

W_App App;

// The command line as one text: the words joined by blanks. A word that
// holds a blank (and no double quote of its own) is quoted as the program
// reads it back: an option's value after its "=", any other word whole.
std::string CommandLineOf(const std::vector<ProgramArgument>& words) {
  std::string line;
  for (const ProgramArgument& argument : words) {
    if (argument.refused) continue;
    const std::string& word = argument.text;
    if (word.empty()) continue;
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
  // The desktop and shells hand over host paths; the program reads DOS paths.
  std::vector<ProgramArgument> words = ProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
  for (const ProgramArgument& word : words)
    if (word.refused) MessageBox(nullptr, UnreachablePathText(word.text).c_str(), "Error!", MB_OK | MB_ICONEXCLAMATION);
  static std::string commandLine = CommandLineOf(words);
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
