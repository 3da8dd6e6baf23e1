// The temporary extraction directories "kov%02x%03x" of the archive view:
// making a fresh one, the path of a member inside one (refused for a member
// path that would lead outside it), and their removal.
#pragma once

#include <string>
#include <vector>

// Makes a new extraction directory in `tempRoot`: the first name
// "kov%02x%03x" (the instance number, then `counter`, which moves on past
// every name tried) whose directory does not exist yet, created there and
// then, so no other run or instance can be handed the same one. Its path
// goes to the 304-byte `out`. False, with `out` empty, when none could be
// made.
bool MakeExtractionDir(char* out, const char* tempRoot, int instanceNumber, int& counter);

// Where this instance's extraction directories go: its temporary root
// (homeDir\kov_temp) and its instance number.
void ConfigureExtractionDirs(const char* tempRoot, int instanceNumber);
// The configured temporary root ("" until configured).
const char* ExtractionRoot();
// The configured instance number (0 until configured).
int ExtractionInstanceNumber();

// Appends to `list` every folder directly inside `tempRoot` whose name
// starts with "kov" (ASCII case ignored), by its full path: what earlier
// runs left. The folders inside them are never listed, since they go with
// them. Returns how many it appended.
size_t CollectLeftoverTempDirs(const char* tempRoot, std::vector<std::string>& list);

// MakeExtractionDir in the configured root with the instance number and the
// program-wide counter.
bool MakeExtractionDir(char* out);

// True when the stored member path `memberPath` names a place inside the
// directory it is extracted to: no drive letter or leading separator, no
// "." or ".." component, no empty component, no control character.
// Separators are "/" or "\" (a trail byte is never one).
bool IsSafeMemberPath(const char* memberPath);

// The DOS path of the member `memberPath` inside `directory` into the
// 304-byte `out`: without a leading separator, every "/" turned into "\".
// False, with `out` empty, for a member path that is not safe or does not
// fit.
bool MemberPathInside(char* out, const char* directory, const char* memberPath);

// Removes every directory of `list` that is shorter than 304 bytes and lies
// in `tempRoot`, with everything below it (attributes cleared first), then
// empties the list. Directories it cannot remove are kept in the list.
void RemoveTempDirs(std::vector<std::string>& list, const char* tempRoot);

// Hands the directory `dir` of `windowList` over to another program (a drop
// of its files on another instance or application, which may first ask its
// question and copy only then): it leaves the window's list, so the
// window's next folder change does not remove it, and joins this process's
// handed-over list.
void HandOverTempDir(std::vector<std::string>& windowList, const std::string& dir);

// The directories handed over so far (for tests).
const std::vector<std::string>& HandedOverTempDirs();

// At the program's end: removes the handed-over directories from the
// configured root, unless another instance is running and may still be
// working on them (the first instance of a later start removes them then).
void RemoveHandedOverTempDirs(bool othersRunning);
