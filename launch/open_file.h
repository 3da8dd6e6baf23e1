// Choosing the program a file is opened with, and starting it through the
// layer: the program's own extension associations first, then an executable
// runs itself, then the Windows association, then the default viewer or
// editor.
#pragma once

#include "launch/list_records.h"

#include <cstdint>

class ExtList;

// The longest command line a program is started with.
constexpr size_t OPEN_LINE_LIMIT = 607;

// How a file is opened.
enum class OpenRoute { ASSOCIATION, RUN_ITSELF, WINDOWS_ASSOCIATION, DEFAULT_PROGRAM };

// The extension of `name`: the text after its last "." (in its last path
// component), empty when there is none.
const char* ExtensionOf(const char* name);

// The view (or, with `edit`, edit) entry of the first group of `list` whose
// extension is `extension` (ASCII case ignored), into `out`. False when no
// group matches or the group has no entry for the mode.
bool FindAssociation(const ExtList& list, bool edit, const char* extension, ExtEntry* out);

// The first route to try for a file: without `useDefault`, an association
// when `hasAssociation`, else running itself for an executable (`executable`),
// else the Windows association when `windowsKnows`; the default program
// otherwise and always with `useDefault`.
OpenRoute ChooseOpenRoute(bool useDefault, bool hasAssociation, bool executable, bool windowsKnows);

// `program` quoted as QuoteName does, a blank, `options` when not empty and a
// blank, and `file` quoted, into `out` (OPEN_LINE_LIMIT + 1 bytes). False,
// `out` empty, when the line would pass OPEN_LINE_LIMIT bytes.
bool BuildOpenLine(char* out, const char* program, const char* options, const char* file);

// What the default program is.
struct DefaultProgram {
  const char* program;
  const char* options;
};

// Opens `name` (relative to `directory`) for viewing or, with `edit`,
// editing, by the order of choice: an association of `associations`, the
// file itself when `attributes` has CLASS_EXEC, the Windows association
// (FindExecutable, then ShellExecute), then `fallback`. Each route that
// fails to start hands on to the default program. Programs start through
// the layer only. True when a program started.
bool OpenOneFile(bool edit, const char* name, uint32_t attributes, const char* directory, bool useDefault,
                 const ExtList& associations, const DefaultProgram& fallback);
