// The tree file: a drive's tree kept between runs, so that a large drive
// need not be scanned each time. A text file of CR LF lines: the header
// "[KovraTreeFile 2.5]", then one node per line in tree order, its depth in
// three columns, a blank and its path without the drive ("  2 \WINDOWS\SYSTEM").
#pragma once

#include "views/tree_list.h"

#include <cstddef>

// The header line, compared over its own length.
constexpr char kTreeFileHeader[] = "[KovraTreeFile 2.5]";
// The longest line a tree file may hold; a longer one is left out whole.
constexpr size_t kTreeFileLineMax = 335;

// The tree file in the program's directory `homeDir` for `drive` (A = 1):
// homeDir\kovra_c.dir for drive C. Returns false when it would not fit.
bool HomeTreeFilePath(char* out, const char* homeDir, int drive);
// The tree file in the root of `drive` itself: "C:\Kovra.dir".
void DriveTreeFilePath(char* out, int drive);

// Reads the tree file text `data` of `size` bytes for drive letter `letter`
// into `tree` (emptied first). A line is a node when it is at most 335 bytes
// long, starts with its depth, has a path from its fifth byte on that starts
// with a backslash, fits 303 bytes with the drive, is whole cp932 without
// control characters, and has as many components as its depth says; any
// other line is left out. Returns true when the header matched and at least
// one node was read.
bool ParseTreeFile(const char* data, size_t size, char letter, TreeList& tree);

// Loads the tree of `drive` from its tree file: the drive's own file when it
// exists, else the one in `homeDir`. Returns ParseTreeFile's answer; a missing
// or unreadable file gives false without a message.
bool LoadTreeFile(TreeList& tree, int drive, const char* homeDir);

// Writes `tree` to `path` through a temporary renamed into place; a file that
// cannot be written is reported with the open-error box. Returns whether the
// whole file was written.
bool WriteTreeFile(const TreeList& tree, const char* path);
