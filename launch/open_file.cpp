#include "launch/open_file.h"

#include "base/paths.h"
#include "config/settings_record.h"
#include "launch/launch_host.h"
#include "launch/launch_texts.h"
#include "launch/list_files.h"
#include "listing/file_entry.h"
#include "win16/text.h"

#include <cstring>
#include <string>

using namespace launch_text;

namespace {

bool EnterOrWarn(LaunchHost& host, const char* directory) {
  if (host.EnterDirectory(directory)) return true;
  host.Warn(WithArgument(kBadDirectory, directory).c_str(), "Error!");
  return false;
}

bool EndsWithReg(const char* path) {
  size_t length = std::strlen(path);
  return length >= 4 && lstrcmpi(path + length - 4, ".REG") == 0;
}

bool HasDotInName(const char* name) {
  const char* extension = ExtensionOf(name);
  return extension != name && extension[-1] == '.';
}

// Starts the line, reporting one that cannot be built.
bool StartLine(LaunchHost& host, const char* program, const char* options, const char* file) {
  if (!program || !program[0]) return false;
  char line[OPEN_LINE_SIZE];
  if (!BuildOpenLine(line, program, options, file)) {
    host.Warn(std::strchr(file, '"') || std::strchr(program, '"') ? WithArgument(kQuoteInName, file).c_str() : kLineTooLong,
              "Error!");
    return false;
  }
  return host.Start(line) > 32;
}

}  // namespace

const char* ExtensionOf(const char* name) {
  const char* base = name;
  for (size_t i = 0; name[i]; i = Cp932Next(name, i)) {
    if (name[i] == '\\' || name[i] == '/') base = name + i + 1;
  }
  const char* dot = Cp932FindLastByte(base, '.');
  return dot ? dot + 1 : base + std::strlen(base);
}

bool FindAssociation(const ExtList& list, bool edit, const char* extension, ExtEntry* out) {
  for (size_t g = 1; g <= list.Count(); ++g) {
    const ExtGroup& group = list.At(g);
    if (!group.Matches(extension)) continue;
    size_t position = edit ? group.EditPosition() : group.ViewPosition();
    if (position == 0) return false;
    *out = group.At(position);
    return true;
  }
  return false;
}

OpenRoute ChooseOpenRoute(bool useDefault, bool hasAssociation, bool executable, bool windowsKnows) {
  if (useDefault) return OpenRoute::DEFAULT_PROGRAM;
  if (hasAssociation) return OpenRoute::ASSOCIATION;
  if (executable) return OpenRoute::RUN_ITSELF;
  if (windowsKnows) return OpenRoute::WINDOWS_ASSOCIATION;
  return OpenRoute::DEFAULT_PROGRAM;
}

bool RunWithProgram(LaunchHost& host, const char* program, const char* options, const char* workDirectory,
                    const char* name, const char* directory, uint32_t flags) {
  const char* work = workDirectory && workDirectory[0] ? workDirectory : directory;
  if (!EnterOrWarn(host, work)) return false;
  char full[DOS_PATH_SIZE];
  const char* file = name;
  if (!(flags & EXT_PASS_BARE_NAME)) {
    if (!JoinPath(full, directory, name)) {
      host.Warn(kLineTooLong, "Error!");
      return false;
    }
    file = full;
  }
  return StartLine(host, program, options, file);
}

bool OpenOneFile(LaunchHost& host, bool edit, const char* name, uint32_t attributes, const char* directory,
                 bool useDefault) {
  const char* extension = ExtensionOf(name);
  ExtEntry entry{};
  bool associated = !useDefault && FindAssociation(host.Associations(), edit, extension, &entry);
  // The bare name goes to the default program only when an association that
  // asks for it was actually used.
  bool bare = associated && (entry.flags & EXT_PASS_BARE_NAME) != 0;
  if (associated && RunWithProgram(host, entry.program, entry.options, entry.directory, name, directory, entry.flags))
    return true;

  char full[DOS_PATH_SIZE];
  if (!JoinPath(full, directory, name)) {
    host.Warn(kLineTooLong, "Error!");
    return false;
  }
  if (!useDefault && !associated) {
    // Windows is asked for a name without an extension with a trailing ".".
    char dotted[DOS_PATH_SIZE];
    std::strcpy(dotted, full);
    if (!HasDotInName(name) && std::strlen(dotted) + 1 < sizeof dotted) std::strcat(dotted, ".");
    if (EnterOrWarn(host, directory)) {
      char program[DOS_PATH_SIZE] = {};
      bool executable = (attributes & CLASS_EXEC) != 0;
      bool windowsKnows = !executable && host.FindProgram(name, directory, program) > 32;
      // A host program is its own association: it runs as an executable does.
      if (windowsKnows && lstrcmpi(program, full) == 0) executable = true;
      OpenRoute route = ChooseOpenRoute(false, false, executable, windowsKnows);
      if (route == OpenRoute::RUN_ITSELF) {
        char line[OPEN_LINE_SIZE] = {};
        if (!AppendName(line, full)) {
          host.Warn(WithArgument(kQuoteInName, full).c_str(), "Error!");
          return false;
        }
        return RunCommandLine(host, line, directory, true);
      }
      if (route == OpenRoute::WINDOWS_ASSOCIATION) {
        if (EndsWithReg(dotted) && !host.ConfirmRegistryUpdate()) return true;
        if (host.OpenDocument(dotted, directory) > 32) return true;
      }
    }
  }

  const SettingsRecord& s = host.Settings();
  const char* program = edit ? s.EditorFile : s.ViewerFile;
  const char* options = edit ? s.EditorOpti : s.ViewerOpti;
  if (EnterOrWarn(host, directory) && StartLine(host, program, options, bare ? name : full)) return true;
  host.Warn(kNoViewer, "Error!!");
  return false;
}
