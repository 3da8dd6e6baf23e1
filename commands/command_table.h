// The named command table: the commands a user can bind to keys, by category,
// as the key customization and key help dialogs show them. Each dialog builds
// its own table and deletes it with itself; the names are constant cp932
// strings. Codes missing from the table are internal and cannot be chosen.
#pragma once

#include "base/command_codes.h"
#include "win16/types.h"

#include <memory>
#include <vector>

// One command of the table: its code (stored in 32 bits, high word 0) and its name.
struct CommandEntry {
  DWORD code;
  const char* name;
};

// One category: its name and its commands in table order.
struct CommandCategory {
  const char* name;
  std::vector<CommandEntry> entries;
};

// Where a code sits in the table: 1-based positions, both 0 when not found.
struct CommandPosition {
  bool found;
  int category;
  int entry;
};

class CommandTable {
 public:
  // Builds a new table with every category and entry in build order.
  static std::unique_ptr<CommandTable> Build();

  // The number of categories (12).
  int CategoryCount() const { return static_cast<int>(categories_.size()); }
  // The category at 1-based `position`, or null outside the table.
  const CommandCategory* CategoryAt(int position) const;
  // The entry at 1-based positions, or null outside the table.
  const CommandEntry* EntryAt(int category, int entry) const;
  // The name of the entry at 1-based positions, or null outside the table.
  const char* NameAt(int category, int entry) const;

  // The first place of `code` scanning categories and entries in order; 0 and
  // CMD_NONE are looked up like any code. A code outside the table is simply
  // not found.
  CommandPosition Find(DWORD code) const;

  // The categories in order, for iterating.
  const std::vector<CommandCategory>& categories() const { return categories_; }

 private:
  CommandTable() = default;
  std::vector<CommandCategory> categories_;
};
