// The command lines handed to the archiver libraries, built from an
// operation's request: the contract with the libraries, byte for byte.
// Paths and names are cp932; an archive or target path that holds a blank
// or one of , + = [ ] ; is put in double quotes.
#pragma once

#include "archive/archiver.h"

#include <string>
#include <vector>

// "-n0a2r2x1 " while the library shows its status, else "-n1a2r2x1 ".
std::string StatusSwitch(bool showStatus);

// `directory` with a backslash added when it is longer than three bytes
// and does not end in one ("C:\" stays, "C:\OUT" becomes "C:\OUT\").
std::string DirectoryWithBackslash(const char* directory);

// Appends `name` to a member or file list: quoted when it holds one of
// blank , + = [ ] ;, then one blank.
void AppendListName(std::string& list, const char* name);

// Adds `name` to the conflict text of the packed overwrite dialog:
// "\"NAME\" " while the text stays short (text + name + 10 below 48 bytes),
// then "..." once and nothing more.
void AppendConflictName(std::string& text, const char* name);

// UNLHA: extraction ("x") with the overwrite mode, the view flag, extra
// switches, the archive, the target and the member list.
std::string LhaExtractCommand(const ArchiveRequest& request, bool showStatus);
// UNLHA: the method switch for method 5 ("-jm2 "), 6 ("-jm3 ") or 7
// ("-jm4 ") as far as `version` allows; `fallback` says the library is too
// old for the method asked for (then lh5 is used and nothing is added).
std::string LhaMethodSwitch(int method, int version, bool* fallback);
// UNLHA: compression ("u", or "m" when moving) into the archive from the
// source directory (request.target) of the file list.
std::string LhaCompressCommand(const ArchiveRequest& request, bool showStatus, const std::string& methodSwitch);
// UNLHA: deleting the listed members.
std::string LhaDeleteCommand(const char* archive, const char* list, bool showStatus);
// UNLHA: renaming one member (the library asks for the new name).
std::string LhaRenameCommand(const char* archive, const char* member, bool showStatus);
// UNLHA: making a self-extracting file of type 1 (DOS), 2 (Windows) or 3
// (Windows with its settings dialog).
std::string LhaSelfExtractingCommand(int type, const char* archive);
// UNLHA: a self-extracting file back to the plain archive `archive`.
std::string LhaPlainCommand(const char* archive, const char* selfExtracting);
// UNZIP: extraction with mode 5 ("-u ") or 6 ("-x "); the target is always given.
std::string ZipExtractCommand(const ArchiveRequest& request);
// UNZIP: the listing of the archive.
std::string ZipListCommand(const char* archive);
// UNARJ: extraction with mode 5 ("e -u -jd ") or 6 ("e -c -jd ").
std::string ArjExtractCommand(const ArchiveRequest& request, bool showStatus);
// ISH: restoring an ISH file into the target directory.
std::string IshDecodeCommand(const char* ishFile, const char* target);
// ISH: encoding a file into the target directory.
std::string IshEncodeCommand(const char* file, const char* target);

// The member list of `names` (each quoted as needed, each followed by a
// blank), or false when it would not fit in `limit` bytes (0: no limit).
bool BuildNameList(const std::vector<std::string>& names, std::string& list, size_t limit = 0);
