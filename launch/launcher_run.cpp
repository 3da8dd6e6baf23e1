/*
 * Expands a launcher entry's options for the files at hand and runs the result, once or once per
 * marked file. RunLauncherEntry decides how often and calls RunOnce, which has BuildLauncherLine
 * put the quoted program before the arguments from BuildLauncherArguments and passes the line to
 * RunCommandLine. The builders work on growing strings and check the length at the end; they
 * report problems as a LaunchLineError, which RunOnce turns into a warning box.
 */
#include "launch/launcher_run.h"

#include "base/names.h"
#include "base/paths.h"
#include "launch/command_line.h"
#include "launch/launch_host.h"
#include "launch/launch_texts.h"
#include "win16/text.h"

#include <cstring>

using namespace launch_text;

namespace {

// `name` as a command line carries it, or false for a name no quoting can carry.
bool Quoted(const std::string& name, std::string& out) {
  if (name.find('"') != std::string::npos) return false;
  // Room for the name, two quotes and the NUL: a six-byte name with a blank in it needs nine
  // bytes.
  std::vector<char> buffer(name.size() + 3);
  if (!QuoteName(buffer.data(), buffer.size(), name.c_str())) return false;
  out += buffer.data();
  return true;
}

std::string WithoutExtension(const std::string& name) {
  const char* text = name.c_str();
  // The last dot counts, so "a.tar.gz" becomes "a.tar"; a name without a dot comes back whole.
  const char* dot = Cp932FindLastByte(text, '.');
  return dot ? name.substr(0, static_cast<size_t>(dot - text)) : name;
}

std::string FullPath(const std::string& path, const std::string& name) {
  char full[DOS_PATH_SIZE];
  if (JoinPath(full, path.c_str(), name.c_str())) return full;
  // Too long for a path: the line's own bound refuses it.
  return std::string(OPEN_LINE_SIZE, 'x');
}

// The folder as $P gives it: a drive root without its backslash.
std::string FolderMacro(const std::string& path) {
  // Without this, options such as "$P\$C" would give two backslashes in a root folder; "C:\" is
  // cut to "C:" so that they give "C:\" and the name.
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') return path.substr(0, 2);
  return path;
}

}  // namespace

LaunchLineError BuildLauncherArguments(const std::string& options, const LaunchSubject& subject, uint32_t flags,
                                       std::string& out) {
  out.clear();
  // The parent entry counts as no file: $C and $X then expand to nothing, and no cursor name is
  // added at the end.
  const bool cursorFile = subject.hasCursor && !subject.cursorIsParent;
  const std::string cursor = cursorFile ? subject.cursor : std::string();
  bool quoteOk = true;
  for (size_t i = 0; i < options.size();) {
    // A "$" at the very end has no macro letter after it and is copied like any other character.
    if (options[i] != '$' || i + 1 >= options.size()) {
      size_t next = Cp932Next(options.c_str(), i);
      out.append(options, i, next - i);
      i = next;
      continue;
    }
    const char macro = options[i + 1];
    i += 2;
    switch (macro) {
      case '$': out += '$'; break;
      case 'C':
        // Quoted stands before quoteOk so that it runs even after an earlier failure, and one
        // refused name keeps the flag false to the end. The other calls below follow the same
        // order.
        if (!cursor.empty()) quoteOk = Quoted(cursor, out) && quoteOk;
        break;
      case 'X':
        if (!cursor.empty()) quoteOk = Quoted(WithoutExtension(cursor), out) && quoteOk;
        break;
      case 'D':
        if (!subject.path.empty()) {
          char letter = subject.path[0];
          if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
          out += letter;
          out += ':';
        }
        break;
      case 'P': out += FolderMacro(subject.path); break;
      case 'T':
      case 't':
        for (const std::string& name : subject.marked) {
          quoteOk = Quoted(macro == 'T' ? name : WithoutExtension(name), out) && quoteOk;
          out += ' ';
        }
        break;
      default:
        out += '$';
        out += macro;
        break;
    }
  }
  // Names are added after the options just when the subject has a cursor, even if they come from
  // the marked list. With options "/p", the cursor on A.TXT and LAUNCH_NAME alone, the result is
  // "/p A.TXT". Marked names come before the cursor's, and a full path before a bare name.
  if (flags != 0 && subject.hasCursor) {
    if (!out.empty()) out += ' ';
    if ((flags & LAUNCH_ALL_MARKED) && !subject.marked.empty()) {
      for (const std::string& name : subject.marked) {
        quoteOk = Quoted((flags & LAUNCH_FULL_PATH) ? FullPath(subject.path, name) : name, out) && quoteOk;
        out += ' ';
      }
    } else if (cursorFile && (flags & LAUNCH_FULL_PATH)) {
      quoteOk = Quoted(FullPath(subject.path, cursor), out) && quoteOk;
    } else if (cursorFile && (flags & LAUNCH_NAME)) {
      quoteOk = Quoted(cursor, out) && quoteOk;
    }
  }
  if (!quoteOk) return LaunchLineError::QUOTE_IN_NAME;
  return out.size() > OPEN_LINE_LIMIT ? LaunchLineError::TOO_LONG : LaunchLineError::NONE;
}

LaunchLineError BuildLauncherLine(const std::string& program, const std::string& options,
                                  const LaunchSubject& subject, uint32_t flags, std::string& out) {
  out.clear();
  std::string arguments;
  LaunchLineError error = BuildLauncherArguments(options, subject, flags, arguments);
  if (error != LaunchLineError::NONE) return error;
  if (!Quoted(program, out)) return LaunchLineError::QUOTE_IN_NAME;
  if (!arguments.empty()) out += ' ' + arguments;
  // The arguments passed this limit alone, but the program adds to them: 600 bytes of arguments, a
  // blank and a 12-byte program make 613, over the 607 allowed.
  return out.size() > OPEN_LINE_LIMIT ? LaunchLineError::TOO_LONG : LaunchLineError::NONE;
}

namespace {

bool RunOnce(LaunchHost& host, const LaunchSubject& subject, const char* program, const char* options,
             const char* directory, uint32_t flags) {
  std::string line;
  switch (BuildLauncherLine(program, options, subject, flags, line)) {
    case LaunchLineError::TOO_LONG: host.Warn(kLineTooLong, "Error!"); return false;
    case LaunchLineError::QUOTE_IN_NAME: {
      // The box names the name that holds the quote.
      std::string named = program;
      // The program is looked at first, then the cursor's name, then the marked names; the loop
      // stops replacing the name once one with a quote is found.
      if (named.find('"') == std::string::npos) named = subject.cursor;
      for (const std::string& name : subject.marked)
        if (named.find('"') == std::string::npos && name.find('"') != std::string::npos) named = name;
      host.Warn(WithArgument(kQuoteInName, named.c_str()).c_str(), "Error!");
      return false;
    }
    case LaunchLineError::NONE: break;
  }
  return RunCommandLine(host, line.c_str(), directory, (flags & LAUNCH_CONFIRM) != 0);
}

}  // namespace

bool RunLauncherEntry(LaunchHost& host, const LaunchSubject& subject, const char* program, const char* options,
                      const char* directory, uint32_t flags) {
  if (!(flags & LAUNCH_EACH_MARKED) || subject.marked.empty())
    return RunOnce(host, subject, program, options, directory, flags);
  bool all = true;
  for (const std::string& name : subject.marked) {
    // Each run gets a copy with one marked name as its cursor. The marked list stays whole in it,
    // so $T still expands to all the marked names in every run.
    LaunchSubject one = subject;
    one.hasCursor = true;
    one.cursorIsParent = false;
    one.cursor = name;
    // RunOnce comes first in the expression so that a failure does not stop the rest: if the
    // second of three files fails, the third is still tried and the result is false.
    all = RunOnce(host, one, program, options, directory, flags) && all;
  }
  return all;
}
