// Command strings of ISH.DLL. Words are separated by blanks; double quotes
// group a name that holds blanks ("C:\MY DIR\A B.TXT", also /f="C:\MY DIR");
// a backslash is never an escape. Commands and switches are not case-sensitive.
//
//   /q <ish file>... [/f=<folder>]   decode: every file encoded in the ISH
//                                     text is restored into the folder under
//                                     the name its header gives. The variant
//                                     is found from the data. A volume of a
//                                     multi-volume set pulls in the other
//                                     volumes beside it (NAME.i01, NAME.i02 ...).
//   /s <file>... [/f=<folder>]        encode each file into <stem>.ish in the
//                                     folder, as jis7 unless the settings
//                                     dialog chose another variant.
//   /s7 /s8 /ss /sn                   encode as jis7, jis8, shift_jis or
//                                     non-kana instead of /s.
//   /t <ish file>...                  test: decode without writing anything.
//   /?                                this usage text.
//
// Switches:
//   /f=<folder>   the target folder (it must exist). Without it the current
//                 folder is the target.
//   /mv=<lines>   encode only: split into volumes of at most that many lines
//                 each, named <stem>.i01, <stem>.i02 ... (a file that fits in
//                 one volume is written as <stem>.ish). Without it the
//                 settings say (by default one file).
//   /lf           encode only: end lines with a bare LF instead of CR LF
//                 (without it the settings say; by default CR LF).
#include "ish/ish_command_line.h"

#include "common/archiver_common.h"
#include "common/command_line.h"
#include "ish/ish_settings.h"

namespace {

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool ParseCount(const std::string& text, uint32_t& value) {
  if (text.empty() || text.size() > 7) return false;
  uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  value = v;
  return v > 0;
}

int Bad(std::string& error, const std::string& reason) {
  error = reason;
  return ARC_BAD_COMMAND;
}

}  // namespace

int ParseIshCommand(const std::string& commandLine, IshCommand& command, std::string& error) {
  command = IshCommand{};
  ParsedCommand parsed;
  if (!ParseCommandLine(commandLine, '/', true, parsed)) return Bad(error, "no command given");
  const std::string word = Lower(parsed.command);
  bool encode = false;
  if (word == "/q") {
    command.kind = IshCommand::Kind::Decode;
  } else if (word == "/t") {
    command.kind = IshCommand::Kind::Test;
  } else if (word == "/?") {
    command.kind = IshCommand::Kind::Help;
  } else if (word == "/s" || word == "/s7" || word == "/s8" || word == "/ss" || word == "/sn") {
    command.kind = IshCommand::Kind::Encode;
    encode = true;
    const IshEncodeSettings& defaults = CurrentIshEncodeSettings();
    command.variant = defaults.variant;
    command.volumeLines = defaults.volumeLines;
    command.crlf = defaults.crlf;
    if (word == "/s7") command.variant = IshVariant::Jis7;
    if (word == "/s8") command.variant = IshVariant::Jis8;
    if (word == "/ss") command.variant = IshVariant::ShiftJis;
    if (word == "/sn") command.variant = IshVariant::NonKana;
  } else {
    return Bad(error, "unknown command " + parsed.command);
  }
  bool seenVolumes = false, seenLf = false;
  for (const std::string& sw : parsed.switches) {
    std::string lower = Lower(sw);
    if (lower.compare(0, 3, "/f=") == 0) {
      if (command.hasTarget) return Bad(error, "the target folder is given twice");
      if (command.kind == IshCommand::Kind::Test || command.kind == IshCommand::Kind::Help)
        return Bad(error, "/f= does not go with " + parsed.command);
      command.target = sw.substr(3);
      if (command.target.empty()) return Bad(error, "/f= needs a folder");
      command.hasTarget = true;
    } else if (lower.compare(0, 4, "/mv=") == 0) {
      if (!encode) return Bad(error, "/mv= goes with an encode command only");
      if (seenVolumes) return Bad(error, "/mv= is given twice");
      if (!ParseCount(sw.substr(4), command.volumeLines)) return Bad(error, "/mv= needs a line count");
      seenVolumes = true;
    } else if (lower == "/lf") {
      if (!encode) return Bad(error, "/lf goes with an encode command only");
      if (seenLf) return Bad(error, "/lf is given twice");
      command.crlf = false;
      seenLf = true;
    } else {
      return Bad(error, "unknown switch " + sw);
    }
  }
  command.files = parsed.operands;
  if (command.kind == IshCommand::Kind::Help) {
    if (!command.files.empty()) return Bad(error, "/? takes no file");
    return ARC_OK;
  }
  if (command.files.empty()) return Bad(error, parsed.command + " needs a file");
  for (const std::string& f : command.files) {
    if (f.empty()) return Bad(error, "an empty file name was given");
  }
  return ARC_OK;
}

const char* IshUsageText() {
  return "ISH.DLL commands:\n"
         "  /q <ish file>... [/f=<folder>]   restore the files encoded in ISH text\n"
         "  /s <file>... [/f=<folder>]       encode into <name>.ish (jis7)\n"
         "  /s7 /s8 /ss /sn                  encode as jis7, jis8, shift_jis, non-kana\n"
         "  /t <ish file>...                 test ISH text without writing\n"
         "switches: /f=<folder> target folder, /mv=<lines> volumes of at most that many lines,\n"
         "          /lf bare LF line ends (encode)\n";
}
