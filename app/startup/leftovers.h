// What a killed instance leaves behind: the temporaries its settings, list
// and status files were being written through.
#pragma once

// Removes every temporary "~kv?????.tmp" in `folder` (a plain file; folders,
// read-only files and links stay). Only a start with no other instance
// running calls it: another one's temporary would still be in use. Returns
// the number removed.
int RemoveLeftoverTemporaries(const char* folder);
