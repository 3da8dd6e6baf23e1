// Field helpers shared by the list file readers and writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Copies `length` bytes of `source` into `dest` (`size` bytes with the
// terminator), cut at a character boundary when they do not fit; a lead byte
// without its trail byte at the end is left out.
void CopyField(char* dest, size_t size, const char* source, size_t length);
// Copies the string `source` into `dest` the same way.
void CopyField(char* dest, size_t size, const char* source);
// The unsigned number at `text` in base 10 or 16, blanks before it skipped;
// 0 when no digit follows.
uint32_t ParseUnsigned(const char* text, int base);
// True when `line` equals `header`, ASCII case ignored.
bool IsHeader(const char* line, const char* header);

// The caption of the list files' error boxes: "Kovra ｴﾗｰ".
constexpr char kListErrorCaption[] = "Kovra \xB4\xD7\xB0";
// The box text for the list file `fileName` ("Kovra.prg") whose version is
// too old to read: its contents would be lost, and a backup must be taken
// now; with `askRewrite` it ends asking whether to write the file anew now.
std::string OldListFileText(const char* fileName, bool askRewrite);

class TextFile;

// Closes a file written for saving `path`. When the file could not be put in
// place (a short write, a failed rename) the old file stays and the same box
// as for a file that cannot be created names the path, so the user learns
// that the list was not saved. Returns true on success.
bool FinishSave(TextFile& file, const char* path);
