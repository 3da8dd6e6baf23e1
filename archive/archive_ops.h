// The archive operations: extracting whole archives or marked members,
// compressing files into an LZH archive, copying members between archives,
// deleting members, self-extracting files both ways and ISH both ways. Each
// builds its command line and runs it through an archiver object; every
// refusal and library error is shown in its box. Moves take away only what
// was verified written.
#pragma once

#include "archive/archive_window.h"
#include "archive/archiver.h"

#include <cstdint>
#include <string>
#include <vector>

// The marked entries of the window's listing (the parent entry never), or
// the cursor entry when none is marked (none when that is the parent).
std::vector<const FileEntry*> CollectEntries(ArchiveWindow& window);

// The mode for extracting or compressing `names` into `target` (a
// directory, or with `targetIsArchive` an archive): 5, unless a name exists
// there and `archiver` is the LZH object, when the packed overwrite dialog
// chooses. 0 when it was cancelled.
int ConfirmPackedOverwrite(ArchiveQuestions& questions, int mode, const std::vector<std::string>& names,
                           const char* target, bool targetIsArchive, Archiver& archiver);

// Extracts the whole archive `archive` into `target` after the free-space
// check and the overwrite question. True when it ran.
bool ExtractWhole(ArchiveQuestions& questions, const char* archive, const char* target);

// The restore commands on a directory listing: every marked entry (or the
// cursor entry) extracted whole, joined from its pieces (a DIV information
// file), or decoded from ISH, into `target`. True when each one was; the
// listing is read again.
bool ExtractArchives(ArchiveWindow& window, ArchiveQuestions& questions, const char* target);

// The marked members (or the cursor member) of the archive the window shows
// into `target`, after the free-space check of their own sizes and the
// overwrite question; with `move` the members verified written are then
// deleted from the archive. True when the extraction ran and succeeded.
bool ExtractMarkedMembers(ArchiveWindow& window, ArchiveQuestions& questions, const char* target, bool move);

// Deletes the marked members (or the cursor member) from the archive the
// window shows; the window re-reads it, or leaves it when it is gone.
bool DeleteMarkedMembers(ArchiveWindow& window);

// Deletes the members `names` from the archive the window shows (the same
// afterwards as DeleteMarkedMembers).
bool DeleteMembersNamed(ArchiveWindow& window, const std::vector<std::string>& names);

// Compresses `names` (relative to `sourceDir`) into `archive` with the
// archiver of `kind` (1 LZH, 4 ARJ) or, for 0, the one its name chooses.
// An archive the LZH library writes always gets the extension LZH (said in a
// note when it was changed), so it opens again. True when the library ran
// and returned 0.
bool CompressItems(ArchiveWindow& window, ArchiveQuestions& questions, const std::vector<std::string>& names,
                   const char* sourceDir, const char* archive, bool move, int kind, int method, int flags,
                   const char* extra);

// CompressItems of the marked entries (or the cursor entry) of the
// directory the window shows; the listing is read again.
bool CompressMarked(ArchiveWindow& window, ArchiveQuestions& questions, const char* archive, bool move, int kind,
                    int method, int flags, const char* extra);

// Copies (moves) the marked members of the archive the window shows into
// the archive `target` through a fresh extraction directory.
bool CopyMembersToArchive(ArchiveWindow& window, ArchiveQuestions& questions, const char* target, bool move,
                          int kind, int method, int flags, const char* extra);

// Makes a self-extracting file of each marked LZH archive.
bool MakeSelfExtracting(ArchiveWindow& window, ArchiveQuestions& questions);

// Turns the self-extracting file under the cursor into a plain LZH archive
// beside it.
bool SelfExtractingToArchive(ArchiveWindow& window);

// Encodes every marked file into ISH text in `target`.
bool IshEncodeMarked(ArchiveWindow& window, const char* target);

// Restores every marked ISH file into `target`.
bool IshDecodeMarked(ArchiveWindow& window, const char* target);

// Runs the command line the user gives for the library the user chooses in
// the window's directory and shows what the library printed; the listing is
// read again. False when cancelled or nothing ran.
bool RunArchiverCommand(ArchiveWindow& window, ArchiveQuestions& questions);

// An archiver's output as shown: cut at its first NUL or at `size`, every
// line feed made carriage return and line feed.
std::string ArchiverOutputText(const char* output, size_t size);

// The name a self-extracting file `path` becomes as a plain archive: the
// text from the last dot of its last name replaced by ".LZH", or ".LZH"
// added when that name has no dot.
std::string PlainArchiveName(const char* path);

// The self-extracting file made of `archive`: up to the last dot of its
// last name, then ".exe" (added when it has none).
std::string SelfExtractingName(const char* archive);

// The name an LZH archive is written under: `archive` when its extension is
// LZH, else with the extension of its last name replaced by (or added as)
// ".LZH".
std::string LzhArchiveName(const char* archive);
