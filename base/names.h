// Unique temporary and numbered names, and quoting of names for command lines.
#pragma once

#include <cstddef>

// The first name "~kv00000.tmp" ... "~kv99999.tmp" that does not exist in
// `directory`, bare, into the 262-byte `out`. Returns false when all exist.
bool TempName(char* out, const char* directory);

// The first of "stem.000" ... "stem.998" that does not exist in `directory`,
// bare, into the 262-byte `out`; the stem is `name` up to its last dot (all of
// it without one). Returns false, with `out` empty, when all 999 exist.
bool NumberedName(char* out, const char* name, const char* directory);

// The full path of a numbered name for the last component of `path`, in the
// nearest existing directory above it, into the 304-byte `out`. Returns false
// when there is no such directory or no free numbered name.
bool NumberedSibling(char* out, const char* path);

// True when `name` needs double quotes on a command line: it holds one of
// blank , + = [ ] ; (outside double-byte characters) and does not already
// start with a double quote.
bool NeedsQuotes(const char* name);

// `name`, in double quotes when NeedsQuotes, into `out` of `size` bytes.
// Returns false, with `out` empty, when it would not fit.
bool QuoteName(char* out, size_t size, const char* name);

// Appends `name`, in double quotes when NeedsQuotes, to the NUL-terminated
// `buffer` of `size` bytes. Returns false, with `buffer` unchanged, when it
// would not fit.
bool AppendQuoted(char* buffer, size_t size, const char* name);
