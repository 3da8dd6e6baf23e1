// The process's four archiver objects (LZH, ZIP, ARJ, ISH, made in that
// order and living to the end) and the choice of an archiver for a file:
// by its extension or by the self-extracting mark at its start.
#pragma once

#include "archive/archivers.h"

// The four objects, made (unloaded) on first use.
LhaArchiver& LhaObject();
ZipArchiver& ZipObject();
ArjArchiver& ArjObject();
IshArchiver& IshObject();

// Loads every library that is present (the program runs without any), tells
// classification which archives can be opened and makes the archive reader
// ReadListing's archive branch. Returns how many loaded.
int LoadArchivers();
// Frees every library.
void UnloadArchivers();
// Gives every archiver the window its dialogs and entries are owned by.
void SetArchiverOwner(HWND owner);

// The object of kind 1, 2, 4 or 15 that is available, or null.
Archiver* ArchiverOfKind(int kind);

// 1 for an "LZH" or "EXE" extension (case ignored) the available LZH
// library accepts (check mode 0), 2 for "ZIP" with the ZIP library, 4 for
// "ARJ" with the ARJ library; 0 otherwise.
int ArchiverKindByName(const char* path);

// 1 when "LHA's SFX" starts at one of the offsets 0 to 38 of the first 48
// bytes of the file `path`; 0 otherwise (also for a shorter file).
int IsSelfExtracting(const char* path);

// The available archiver whose extension `path` has ("LZH" and "EXE" the
// LZH object, "ZIP", "ARJ"), without asking its library; null for none.
Archiver* ArchiverByExtension(const char* path);

// The available archiver for `path`: by extension, or with
// `bySelfExtractingMark` the LZH object when IsSelfExtracting. Null for none.
Archiver* ArchiverForName(const char* path, bool bySelfExtractingMark = false);
