// MENU statements: POPUP, MENUITEM and MENUITEM SEPARATOR with their
// options, written as a flat list in which a popup's items follow it and the
// last item of every level carries MF_END.
#include "script_parser.h"

#include "win16/styles.h"

#include <functional>
#include <strings.h>

namespace rc {

namespace {

struct MenuOption {
  const char* word;
  uint16_t flag;
};
const MenuOption kOptions[] = {{"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
                               {"CHECKED", MF_CHECKED},     {"MENUBARBREAK", MF_MENUBARBREAK},
                               {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP}};

// One item of the menu tree. Popups hold their children in items. The id stays 0 for popups and
// separators, since only a plain MENUITEM reads one.
struct MenuNode {
  uint16_t flags = 0;
  uint16_t id = 0;
  std::string text;
  std::vector<MenuNode> items;
};

// Writes depth first: an item's flags, id and text, then a popup's whole subtree before its next
// sibling. A lone popup Edit holding Copy and Paste comes out as Edit with MF_END, Copy, Paste
// with MF_END, so the mark on a popup closes only the popup's own level and its items still
// follow.
void WriteLevel(const std::vector<MenuNode>& items, ByteWriter& out) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuNode& item = items[i];
    out.word(uint16_t(item.flags | (i + 1 == items.size() ? MF_END : 0)));
    out.word(item.id);
    out.text(item.text);
    if (item.flags & MF_POPUP) WriteLevel(item.items, out);
  }
}

}  // namespace

void ScriptParser::parseMenu(Resource& resource) {
  skipMemoryFlags();
  // Options follow an item, each after a comma or a blank.
  auto options = [&](uint16_t& flags) {
    for (;;) {
      // Offset of the word to test: 1 looks past a comma, 0 tests the current token. Nothing is
      // consumed before a match, so an unknown word without a comma is left for the next
      // statement, while one after a comma is an error.
      size_t comma = cursor_.peek().kind == TokenKind::Punct && cursor_.peek().text == "," ? 1 : 0;
      const MenuOption* found = nullptr;
      for (const MenuOption& option : kOptions) {
        if (cursor_.isWord(option.word, comma)) found = &option;
      }
      if (!found) {
        if (comma) Fail(cursor_.peek(1).where, "unknown menu option " + Describe(cursor_.peek(1)));
        return;
      }
      if (comma) cursor_.next();
      cursor_.next();
      flags |= found->flag;
    }
  };
  std::function<void(std::vector<MenuNode>&, const Location&)> level = [&](std::vector<MenuNode>& items,
                                                                           const Location& owner) {
    expectBegin();
    while (!takeEnd()) {
      const Token& keyword = cursor_.next();
      MenuNode item;
      // Tested before the plain MENUITEM case, which would demand a string where SEPARATOR stands.
      if (cursor_.isWord("SEPARATOR") && strcasecmp(keyword.text.c_str(), "MENUITEM") == 0) {
        cursor_.next();
        item.flags = MF_SEPARATOR;
      } else if (keyword.kind == TokenKind::Identifier && strcasecmp(keyword.text.c_str(), "MENUITEM") == 0) {
        item.text = text();
        comma();
        item.id = uint16_t(numberIn(0, 65535, "menu item id"));
        options(item.flags);
      } else if (keyword.kind == TokenKind::Identifier && strcasecmp(keyword.text.c_str(), "POPUP") == 0) {
        item.text = text();
        options(item.flags);
        item.flags |= MF_POPUP;
        level(item.items, keyword.where);
      } else {
        Fail(keyword.where, "expected MENUITEM or POPUP but found " + Describe(keyword));
      }
      items.push_back(std::move(item));
    }
    // An empty level would write no item, leaving nothing to carry MF_END.
    if (items.empty()) Fail(owner, "a menu or popup needs at least one item");
  };
  std::vector<MenuNode> top;
  level(top, resource.where);
  ByteWriter out;
  WriteLevel(top, out);
  resource.data = out.bytes();
}

}  // namespace rc
