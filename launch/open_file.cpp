#include "launch/open_file.h"

#include "base/drives.h"
#include "base/names.h"
#include "base/paths.h"
#include "launch/list_files.h"
#include "listing/file_entry.h"
#include "win16/shell.h"
#include "win16/user.h"

#include <cstring>

const char* ExtensionOf(const char* name) {
  const char* base = name;
  for (const char* p = name; *p; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  const char* dot = std::strrchr(base, '.');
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

bool BuildOpenLine(char* out, const char* program, const char* options, const char* file) {
  constexpr size_t size = OPEN_LINE_LIMIT + 1;
  out[0] = '\0';
  bool fits = AppendQuoted(out, size, program) && std::strlen(out) + 1 < size;
  if (fits) std::strcat(out, " ");
  if (fits && options && options[0]) {
    fits = std::strlen(out) + std::strlen(options) + 1 < size;
    if (fits) {
      std::strcat(out, options);
      std::strcat(out, " ");
    }
  }
  if (fits) fits = AppendQuoted(out, size, file);
  if (!fits) out[0] = '\0';
  return fits;
}

namespace {

// Starts `program` with `options` and `file` in `directory`.
bool RunProgram(const char* program, const char* options, const char* file, const char* directory) {
  if (!program || !program[0]) return false;
  char line[OPEN_LINE_LIMIT + 1];
  if (!BuildOpenLine(line, program, options, file)) return false;
  return RunInDirectory(line, nullptr, directory);
}

}  // namespace

bool OpenOneFile(bool edit, const char* name, uint32_t attributes, const char* directory, bool useDefault,
                 const ExtList& associations, const DefaultProgram& fallback) {
  char full[DOS_PATH_SIZE];
  if (!JoinPath(full, directory, name)) return false;
  const char* extension = ExtensionOf(name);
  if (extension == name || extension[-1] != '.') {  // no dot in the name part
    size_t length = std::strlen(full);
    if (length + 1 >= sizeof full) return false;
    full[length] = '.';
    full[length + 1] = '\0';
  }
  ExtEntry entry{};
  bool hasAssociation = !useDefault && FindAssociation(associations, edit, extension, &entry);
  bool bare = false;
  if (hasAssociation) {
    bare = (entry.flags & EXT_PASS_BARE_NAME) != 0;
    const char* work = entry.directory[0] ? entry.directory : directory;
    if (RunProgram(entry.program, entry.options, bare ? name : full, work)) return true;
  }
  char found[DOS_PATH_SIZE] = {};
  bool executable = (attributes & CLASS_EXEC) != 0;
  bool windowsKnows = !useDefault && !hasAssociation && !executable &&
                      reinterpret_cast<uintptr_t>(FindExecutable(name, directory, found)) > 32;
  switch (ChooseOpenRoute(useDefault, hasAssociation, executable, windowsKnows)) {
    case OpenRoute::RUN_ITSELF:
      return reinterpret_cast<uintptr_t>(ShellExecute(nullptr, "open", full, nullptr, directory, SW_SHOW)) > 32;
    case OpenRoute::WINDOWS_ASSOCIATION:
      if (reinterpret_cast<uintptr_t>(ShellExecute(nullptr, "open", full, nullptr, directory, SW_SHOW)) > 32) {
        return true;
      }
      break;
    default:
      break;
  }
  return RunProgram(fallback.program, fallback.options, bare ? name : full, directory);
}
