// The layer's own host-side interface: configuration of the DOS view of the
// host and hooks for tests. Tests, tools and the layer use it; the program
// never includes it (it never sees a host path).
#pragma once

#include "win16/types.h"

#include <functional>
#include <string>

// Kinds of drive in the drive map.
enum class DriveKind { None, Fixed, Removable, Remote, CdRom };

// Maps drive `letter` ('A'-'Z') to a host folder, replacing any earlier
// mapping; an empty folder removes the letter. `label` is UTF-8 (the volume
// label, at most 11 cp932 bytes; empty for none). Returns FALSE for a bad letter,
// a folder that is not absolute or a label that does not fit, mapping nothing.
BOOL HostMapDrive(char letter, const std::string& hostFolder, DriveKind kind,
                  const std::string& label = "");

// Replaces the drive map with the one in `hostFile` (lines "letter folder kind
// [label]", see HACKING.md). Malformed lines are skipped; the first one's line
// number goes to `badLine` and its reason to `reason`. Returns 0, or
// ERROR_FILE_NOT_FOUND when the file is missing (the default map then holds),
// or ERROR_BAD_FORMAT when some line was malformed (the others still apply).
unsigned HostLoadDriveMap(const std::string& hostFile, int* badLine = nullptr,
                          std::string* reason = nullptr);

// Replaces the drive map with the default one: C: is "/", and mounted
// removable, optical and network file systems under /media, /run/media and
// /mnt take the next free letters.
void HostUseDefaultDriveMap();

// Resolves a DOS path to the host path it names (existing components in their
// host spelling, aliases mapped back, a missing last component appended as
// typed, in UTF-8). Returns 0 or the DOS error.
unsigned HostPathFromDos(const char* dosPath, std::string& hostPath);

// The DOS path of a host path under some mapped drive (the longest mapping
// wins), with aliases where a name needs one. Returns FALSE when no drive
// holds it or the result would exceed 303 bytes.
BOOL HostPathToDos(const std::string& hostPath, char* dosPath, size_t size);

// Answers every MessageBox of the layer instead of showing it (tests). The
// hook receives the owner, text, caption and style and returns the button.
// An empty function removes the hook.
using MessageBoxHook = std::function<int(HWND, const char* text, const char* caption, UINT type)>;
void HostSetMessageBoxHook(MessageBoxHook hook);

// Resets the per-process DOS state (current drive C:, every drive's current
// directory at its root, error mode 0). For tests.
void HostResetDosState();
