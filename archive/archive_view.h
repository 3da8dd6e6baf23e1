// The archive view of a file list window: whether a path is an archive it
// can enter, the check that the archive shown changed on disk, and members
// extracted into fresh temporary directories for viewing, editing, opening
// and dragging, removed again when the window moves on.
#pragma once

#include "archive/archive_window.h"

#include <functional>
#include <string>
#include <vector>

// True when `path` names a file an available archiver can list as a folder
// (chosen by its extension; ISH never). No box.
bool IsListableArchive(const char* path);

// True when a window may enter `path` as an archive: an archiver that can
// browse it, whose library accepts the whole file and is new enough (the
// version box otherwise).
bool CanEnterArchive(const char* path);

// True when the archive the listing shows is no longer the file it was read
// from: its date, time or size differ from its ".." entry's, or it is gone.
bool ArchiveChangedOnDisk(const Listing& listing, const char* path);

// True when the member path `member` stays inside the folder it would be
// extracted to; otherwise false after the box that names it. Asked before
// anything is made for a member.
bool AcceptMemberPath(const char* member);

// Extracts the marked members (or the cursor member) of the archive the
// window shows into a new extraction directory, registered with the window,
// whose path goes to the 304-byte `dirOut`. False after its box when no
// directory could be made, the window shows no archive, or the extraction
// failed.
bool ExtractMarkedToTemp(ArchiveWindow& window, char* dirOut);

// ExtractMarkedToTemp, then the full paths of the extracted member files
// (never a directory member, nor the extraction directory itself) into
// `files`; `allThere` (may be null) is false when some member's file did not
// come out; `dirOut` (may be null) the extraction directory. False as
// ExtractMarkedToTemp is.
bool ExtractMarkedFilesToTemp(ArchiveWindow& window, std::vector<std::string>& files, bool* allThere = nullptr,
                              std::string* dirOut = nullptr);

// Extracts the cursor member into a new extraction directory registered with
// the window, with `mode` and `flags`; the extracted file's path goes to the
// 304-byte `fileOut`. A member path that would lead outside the directory is
// refused before anything is made. True when the file is there.
bool ExtractCursorMemberToTemp(ArchiveWindow& window, int mode, int flags, char* fileOut);

// Opens members for viewing or editing: with `marked` every marked member
// (or the cursor member) extracted together, each file then handed to
// `open`; else the cursor member alone. When `open` finds no application:
// "拡張子に対応づけられたアプリケーションがありません". True when every
// member was opened.
bool ViewMembers(ArchiveWindow& window, bool marked, const std::function<bool(const char* path)>& open);

// Removes the window's extraction directories (those inside the temporary
// root only).
void RemoveWindowTempDirs(ArchiveWindow& window);
