// Choosing the program a file is opened with, and starting it: the
// program's own extension associations first, then an executable runs
// itself (after the execution dialog), then the Windows association, then
// the default viewer or editor.
#pragma once

#include "launch/command_line.h"
#include "launch/list_records.h"

#include <cstdint>

class ExtList;
class LaunchHost;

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

// Starts `program` with `options` (taken as they are) and the file `name`
// of `directory`: its bare name with EXT_PASS_BARE_NAME in `flags`, else its
// full path, quoted. It runs in `workDirectory`, or `directory` when that is
// empty; a folder that cannot be entered and a line that cannot be built are
// reported. True when the program started.
bool RunWithProgram(LaunchHost& host, const char* program, const char* options, const char* workDirectory,
                    const char* name, const char* directory, uint32_t flags);

// Opens `name` (relative to `directory`) for viewing or, with `edit`,
// editing, by the order of choice (with `useDefault` the default program
// only). An executable (`attributes` with CLASS_EXEC, or a file Windows
// would run as its own program) goes through the execution dialog and
// answers the run's result. "ビュワーが起動できません" when no program
// started otherwise. True when a program started or the user chose not to
// run one.
bool OpenOneFile(LaunchHost& host, bool edit, const char* name, uint32_t attributes, const char* directory,
                 bool useDefault);
