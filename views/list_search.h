// Incremental search: the typed prefix moves the cursor to the next name
// that starts with it. A double-byte character is one step: its lead byte
// waits for the trail byte before anything is searched.
#pragma once

#include <cstdint>

class FileListWin;
class Listing;

// Whether `name` starts with `text`, character by character, with ASCII and
// full-width Latin letters compared without case. A lone lead byte at the
// end of `text` matches the lead byte of the name's character.
bool NameStartsWith(const char* name, const char* text);

// The first entry from `start` on (backwards when `backwards`), wrapping
// around at the ends and stopping before `start` again, whose name starts
// with `text`; for an archive listing the part after the last "/" counts.
// Returns its index or 0.
int32_t FindPrefix(Listing& listing, const char* text, int32_t start, bool backwards);

void SearchOn(FileListWin& w);
void SearchOff(FileListWin& w);
// One typed byte: Backspace (8) takes back the last byte, Tab (9) goes to
// the next match (the previous one with `shift`), any other byte extends
// the text. What leads nowhere is dropped with a beep.
void SearchChar(FileListWin& w, unsigned char ch, bool shift);
