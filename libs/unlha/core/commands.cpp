/*
 * Turns one command string into a call of one operation. The string is split into command,
 * switches and operands, the command is lowercased, and the switches are laid over the current
 * settings. A bad switch or a missing archive is refused before an operation starts, and the
 * operation's result code is returned unchanged. The rename prompt is shared state that outlives a
 * command and is used only by "n".
 */
#include "unlha/core/commands.h"

#include "common/archiver_common.h"
#include "common/command_line.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/extract.h"
#include "unlha/core/listing.h"
#include "unlha/core/settings.h"
#include "unlha/core/sfx.h"
#include "unlha/core/update.h"

#include <cctype>

namespace unlha {

namespace {

// The static is built on first use and starts out empty, which RenameMember treats as a cancelled
// prompt.
RenamePrompt& Prompt() {
  static RenamePrompt prompt;
  return prompt;
}

struct Switches {
  Overwrite overwrite = Overwrite::IfNewer;
  // Tells an explicit switch from the default, because RunCommand chooses another default for "a"
  // than for "u" and "m".
  bool overwriteGiven = false;
  // These initializers run for each command, so a choice made in the settings dialog applies from
  // the next command on.
  int method = CurrentSettings().method;
  int level = CurrentSettings().level;
};

// Reads switch words such as "-c0", "-jn1", "-jm4", "-n0a2r2x1", "-jw2": a key
// (one letter, or "j" and a letter) followed by digits, several per word.
bool ParseSwitches(const std::vector<std::string>& words, Switches& s, std::string& bad) {
  for (const std::string& w : words) {
    // Index 0 is the dash. "-n0a2" then yields key n with value 0 and key a with value 2, while
    // "-jm4" yields key jm with value 4.
    size_t i = 1;
    while (i < w.size()) {
      std::string key(1, static_cast<char>(std::tolower(static_cast<unsigned char>(w[i++]))));
      if (key == "j" && i < w.size()) key += static_cast<char>(std::tolower(static_cast<unsigned char>(w[i++])));
      std::string value;
      while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) value += w[i++];
      if (key == "c") {
        // A bare "-c" has an empty value and so means Always, like "-c1".
        s.overwrite = value == "0" ? Overwrite::IfNewer : Overwrite::Always;
        s.overwriteGiven = true;
      } else if (key == "jn") {
        // "-jn0" leaves the mode alone, so an earlier "-c1" in the same command stays in force.
        if (value != "0") {
          s.overwrite = Overwrite::Never;
          s.overwriteGiven = true;
        }
      } else if (key == "jm") {
        if (value == "0") s.method = 0;
        else if (value == "2") s.method = 5;
        else if (value == "3") s.method = 6;
        else if (value == "4") s.method = 7;
        else {
          bad = w;
          return false;
        }
      } else if (key == "h") {
        if (value != "0" && value != "1" && value != "2") {
          bad = w;
          return false;
        }
        s.level = value[0] - '0';
      } else if (key == "n" || key == "a" || key == "r" || key == "x" || key == "jf" || key == "jw") {
        // progress display, attributes, recursion, paths, view and stub kind:
        // accepted; there is no progress window and every stub is the same
      } else {
        bad = w;
        return false;
      }
    }
  }
  return true;
}

// Splits operands after the archive into an optional folder and names.
void FolderAndNames(const std::vector<std::string>& ops, std::string& folder, std::vector<std::string>& names) {
  size_t i = 1;
  if (ops.size() > 1 && EndsWithSeparator(ops[1])) folder = ops[i++];
  names.assign(ops.begin() + static_cast<long>(std::min(i, ops.size())), ops.end());
}

}  // namespace

void SetRenamePrompt(RenamePrompt prompt) { Prompt() = std::move(prompt); }

int RunCommand(const std::string& commandLine, OutputText& out) {
  ParsedCommand p;
  if (!ParseCommandLine(commandLine, '-', false, p)) {
    out.AppendLine("empty command");
    return ARC_BAD_COMMAND;
  }
  std::string cmd = p.command;
  for (char& c : cmd) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Switches sw;
  std::string bad;
  if (!ParseSwitches(p.switches, sw, bad)) {
    out.AppendLine("unknown switch: " + bad);
    return ARC_BAD_COMMAND;
  }
  const auto& ops = p.operands;
  if (ops.empty()) {
    out.AppendLine("no archive named");
    return ARC_BAD_COMMAND;
  }
  if (cmd == "x" || cmd == "t") {
    ExtractRequest r;
    r.archiveDos = ops[0];
    FolderAndNames(ops, r.targetDos, r.names);
    r.overwrite = sw.overwrite;
    r.testOnly = cmd == "t";
    return ExtractMembers(r, out);
  }
  if (cmd == "u" || cmd == "a" || cmd == "m") {
    UpdateRequest r;
    r.archiveDos = ops[0];
    FolderAndNames(ops, r.baseDos, r.files);
    // Without a switch "a" replaces members unconditionally, while "u" and "m" replace older ones
    // only.
    r.overwrite = sw.overwriteGiven ? sw.overwrite : (cmd == "a" ? Overwrite::Always : Overwrite::IfNewer);
    r.method = sw.method;
    r.level = sw.level;
    r.move = cmd == "m";
    if (r.files.empty()) {
      out.AppendLine("no files named");
      return ARC_NO_FILES;
    }
    return UpdateArchive(r, out);
  }
  // The operands skip FolderAndNames here, so one that ends in a separator stays a member name.
  if (cmd == "d") return DeleteMembers(ops[0], std::vector<std::string>(ops.begin() + 1, ops.end()), out);
  if (cmd == "n") {
    if (ops.size() != 2) {
      out.AppendLine("name one member to rename");
      return ARC_BAD_COMMAND;
    }
    return RenameMember(ops[0], ops[1], Prompt(), out);
  }
  if (cmd == "s") return MakeSelfExtracting(ops[0], out);
  if (cmd == "j") {
    if (ops.size() != 2) {
      out.AppendLine("usage: j new-archive self-extracting-file");
      return ARC_BAD_COMMAND;
    }
    // The command line names the new archive first, but SfxToArchive takes the source first, hence
    // the swapped operands.
    return SfxToArchive(ops[1], ops[0], out);
  }
  if (cmd == "l" || cmd == "v") return ListMembers(ops[0], out);
  out.AppendLine("unknown command: " + p.command);
  return ARC_BAD_COMMAND;
}

}  // namespace unlha
