// Typed directories resolved into full paths (with the offer to create
// them), every missing level of a path created, a directory-listing entry
// renamed, and the window's drive changed with its retry box. The work
// speaks to its user only through an OperationUi; the file list window
// calls these and takes the path they give.
#pragma once

#include "fileops/operation_ui.h"

// Tells whether `path` names an archive an archiver accepts (the archive
// view's test); null where archives are not known.
using ArchiveTest = bool (*)(const char* path);

// The full path of what was typed, into `out` (304 bytes): a drive root
// stays ("X:\"), "\TMP" takes the window's drive, "D:SUB" is D's current
// directory joined with SUB, any other text without a drive is joined to
// `windowDir`; a trailing backslash goes (but a root's). False, with `out`
// empty, when the result would not fit or the text is empty.
bool FullDirectoryPath(char* out, const char* windowDir, const char* typed);

// Resolves `typed` against `windowDir` into `out` and tells whether it is an
// existing directory (no "*", a ready drive, a root or an existing
// directory, or an archive `isArchive` accepts). When it is missing: with
// `offerCreate` the user is asked ("ﾃﾞｨﾚｸﾄﾘ  %s  は存在しません\n作成しますか?")
// and Yes creates every missing level; else with `reportMissing` it is
// reported. The full path is in `out` either way.
bool ResolveDirectory(OperationUi& ui, const char* windowDir, const char* typed, char* out, bool offerCreate,
                      bool reportMissing, ArchiveTest isArchive = nullptr);

// Creates every missing level of the full path `path`, outermost first, with
// critical-error boxes off; a level that cannot be made is reported
// ("ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n%s") and nothing below it is tried. Returns
// whether `path` is a directory now.
bool MakeDirectories(OperationUi& ui, const char* path);

// True for a name that can stand as one entry of a folder: not empty, not
// "." or "..", no trailing blank, no control character and none of
// \ / : * ? " < > |.
bool PlainName(const char* name);
// True for plain names joined by single backslashes ("NEW\\LEVEL"): a path
// that stays below the folder it is taken in.
bool PlainNamePath(const char* text);

// Renames the entry `oldName` of the directory `directory` to `newName`
// (never over another name); a failure, or a new name with a path or
// wildcard character or a trailing blank, shows "ファイル名が変更できません".
bool RenameEntry(OperationUi& ui, const char* directory, const char* oldName, const char* newName);

// Changes to drive `drive` (1 = A): the remembered directory of the drive
// (`lastDirByDrive`, 26 slots of 304 bytes, null for a drive not seen) when it
// can be entered (or names an archive `isArchive` accepts), else, after the
// question when `askBeforeRoot`, the drive's root. A drive not in use is
// reported, one that is not ready gets the retry box. On success the new
// path is in `pathOut` (304 bytes) and the remembered slot follows it.
bool ChangeDrive(OperationUi& ui, int drive, bool askBeforeRoot, char** lastDirByDrive, char* pathOut,
                 ArchiveTest isArchive = nullptr);
