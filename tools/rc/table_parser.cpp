// STRINGTABLE and ACCELERATORS statements.
#include "script_parser.h"

#include <cctype>

namespace rc {

namespace {

// Accelerator flags, and the mark on a table's last entry.
constexpr uint16_t kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10,
                   kLast = 0x80;

}  // namespace

// Only collects strings into strings_, which all STRINGTABLE statements share, so an id repeated
// in a later table is caught as well. stringTableBlocks() turns the map into resources once the
// script is read.
void ScriptParser::parseStringTable() {
  skipMemoryFlags();
  expectBegin();
  while (!takeEnd()) {
    Location where = cursor_.peek().where;
    uint16_t id = uint16_t(numberIn(0, 65535, "string id"));
    // The comma between id and text is optional.
    cursor_.takePunct(",");
    std::string value = text(true);
    // The length is written as one 16-bit word in front of the bytes.
    if (value.size() > 0xFFFF) Fail(where, "string " + std::to_string(id) + " is longer than 65535 bytes");
    auto earlier = strings_.find(id);
    if (earlier != strings_.end()) {
      Fail(where, "string " + std::to_string(id) + " is defined twice (first at " + earlier->second.second.file +
                      ":" + std::to_string(earlier->second.second.line) + ")");
    }
    strings_[id] = {value, where};
  }
}

// Makes one resource for each group of 16 ids that holds at least one string. Id 35 falls in block
// 35 >> 4 = 2, which covers ids 32 to 47 and gets ordinal 3. The map is sorted, so blocks come out
// in ascending order and each one's strings lie together.
std::vector<Resource> ScriptParser::stringTableBlocks() const {
  std::vector<Resource> blocks;
  for (auto it = strings_.begin(); it != strings_.end();) {
    unsigned block = it->first >> 4;
    Resource resource;
    resource.type = kString;
    // One is added because ordinal 0 would mark a text name.
    resource.name.ordinal = uint16_t(block + 1);
    resource.name.shown = "strings " + std::to_string(block * 16) + "-" + std::to_string(block * 16 + 15);
    resource.where = it->second.second;
    ByteWriter out;
    // All 16 slots are written, since a string is found by its position. An unused id takes a zero
    // length and no bytes, just like an empty string. The wider counter lets the last block reach
    // 65536 without wrapping.
    for (unsigned id = block * 16; id < block * 16 + 16; ++id) {
      auto found = strings_.find(uint16_t(id));
      const std::string value = found == strings_.end() ? std::string() : found->second.first;
      out.word(uint16_t(value.size()));
      out.raw(value);
    }
    resource.data = out.bytes();
    blocks.push_back(std::move(resource));
    while (it != strings_.end() && (it->first >> 4) == block) ++it;
  }
  return blocks;
}

void ScriptParser::parseAccelerators(Resource& resource) {
  skipMemoryFlags();
  expectBegin();
  struct Entry {
    uint16_t flags, key, id;
  };
  std::vector<Entry> entries;
  while (!takeEnd()) {
    const Token& event = cursor_.peek();
    Entry entry{0, 0, 0};
    bool caret = false;
    if (event.kind == TokenKind::String) {
      std::string key = text();
      if (key.size() == 1) {
        // The unsigned cast keeps a byte of 0x80 or more from being sign-extended into the 16-bit
        // key.
        entry.key = static_cast<unsigned char>(key[0]);
      } else if (key.size() == 2 && key[0] == '^' &&
                 std::toupper(static_cast<unsigned char>(key[1])) >= '@' &&
                 std::toupper(static_cast<unsigned char>(key[1])) <= '_') {
        // Turns ^ and a character into a control code: for ^C or ^c, 'C' - '@' is 67 - 64 = 3. The
        // range from @ to _ gives codes 0 to 31.
        entry.key = uint16_t(std::toupper(static_cast<unsigned char>(key[1])) - '@');
        caret = true;
      } else {
        Fail(event.where, "an accelerator key is one character, or ^ and a letter");
      }
    } else {
      entry.key = uint16_t(numberIn(0, 65535, "accelerator key"));
    }
    comma();
    entry.id = uint16_t(numberIn(0, 65535, "accelerator command"));
    // ASCII sets no flag, being the absence of VIRTKEY. It is remembered only to reject an entry
    // that names both.
    bool ascii = false;
    while (cursor_.takePunct(",")) {
      const Token& option = cursor_.next();
      std::string word = option.kind == TokenKind::Identifier ? option.text : std::string();
      for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
      if (word == "VIRTKEY") entry.flags |= kVirtKey;
      else if (word == "ASCII") ascii = true;
      else if (word == "NOINVERT") entry.flags |= kNoInvert;
      else if (word == "SHIFT") entry.flags |= kShift;
      else if (word == "CONTROL") entry.flags |= kControl;
      else if (word == "ALT") entry.flags |= kAlt;
      else Fail(option.where, "unknown accelerator option " + Describe(option));
    }
    // These checks wait until all options are read, because VIRTKEY may come after SHIFT or
    // CONTROL. ALT and NOINVERT are accepted without it.
    if (ascii && (entry.flags & kVirtKey)) Fail(event.where, "an accelerator is ASCII or VIRTKEY, not both");
    if (!(entry.flags & kVirtKey) && (entry.flags & (kShift | kControl))) {
      Fail(event.where, "SHIFT and CONTROL need a VIRTKEY accelerator");
    }
    if ((entry.flags & kVirtKey) && caret) Fail(event.where, "a VIRTKEY accelerator cannot use ^");
    // Virtual keys of letters are their upper-case codes.
    if ((entry.flags & kVirtKey) && event.kind == TokenKind::String && entry.key >= 'a' && entry.key <= 'z') {
      // "a" with VIRTKEY is stored as 65, not 97. A key written as a number is left as it is.
      entry.key = uint16_t(entry.key - 'a' + 'A');
    }
    entries.push_back(entry);
  }
  // With no entry there would be nothing to carry kLast.
  if (entries.empty()) Fail(resource.where, "an accelerator table needs at least one entry");
  ByteWriter out;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Each entry takes three words. One with VIRTKEY and CONTROL has flags 0x09, or 0x89 when it
    // is the last.
    out.word(uint16_t(entries[i].flags | (i + 1 == entries.size() ? kLast : 0)));
    out.word(entries[i].key);
    out.word(entries[i].id);
  }
  resource.data = out.bytes();
}

}  // namespace rc
