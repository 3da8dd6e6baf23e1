// The help document: made from the command table and the default key map, so
// it names every command the key dialogs offer and every default key bound
// to a named command, and none the table lacks.
#include "app/install/help_document.h"
#include "commands/command_table.h"
#include "commands/key_map.h"
#include "commands/key_names.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HelpDocument, NamesEveryCommandOfTheTableWithItsDefaultKeys) {
  std::string html = HelpDocument();
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  auto table = CommandTable::Build();
  for (const CommandCategory& category : table->categories()) {
    EXPECT_NE(html.find("<h3>" + Cp932ToUtf8(category.name) + "</h3>"), std::string::npos) << category.name;
    for (const CommandEntry& entry : category.entries) {
      if (entry.code == CMD_NONE) continue;
      std::string name = Cp932ToUtf8(entry.name);
      std::string escaped;
      for (char c : name) escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
      EXPECT_NE(html.find("<tr><td>" + escaped + "</td>"), std::string::npos) << name;
    }
  }
  // C copies by default; Ctrl+H is bound to a code the table does not name.
  CommandPosition copy = table->Find(CMD_COPY);
  EXPECT_NE(html.find("<tr><td><kbd>C</kbd></td><td>" + Cp932ToUtf8(table->NameAt(copy.category, copy.entry))),
            std::string::npos);
  EXPECT_EQ(html.find("<kbd>Ctrl+H</kbd>"), std::string::npos);
  EXPECT_EQ(Count(html, "<table>"), Count(html, "</table>"));
  EXPECT_EQ(Count(html, "<tr>"), Count(html, "</tr>"));
  for (const char* file : {"KOVRA16.INI", "KOVRA16.KEY", "KOVRA16.PRG", "KOVRA16.NPG", "KOVRA16.JMP", "KOVRA16.EXT"})
    EXPECT_NE(html.find(file), std::string::npos) << file;
}

TEST(HelpDocument, TheKeyTablesListEachBoundKeyOnce) {
  std::string html = HelpDocument();
  KeyMap map;
  SetDefaultKeyMap(&map);
  auto table = CommandTable::Build();
  size_t bound = 0;
  for (int group = 0; group < KEYGROUP_COUNT; ++group)
    for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier)
      for (int k = 0; k < KeyGroupSize(group); ++k) {
        DWORD code = LOWORD(GetKeySlot(map, group, modifier, k));
        if (IsBoundSlot(code) && table->Find(code).found) ++bound;
      }
  // Each bound key has one row in the key tables and one mention in the command list.
  EXPECT_EQ(Count(html, "<tr><td><kbd>"), bound);
  EXPECT_EQ(Count(html, "<kbd>"), 2 * bound);
}

}  // namespace
