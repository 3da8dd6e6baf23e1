// The script's top level and the helpers its statements share.
#include "script_parser.h"

#include "cp932_text.h"
#include "expression.h"

#include <strings.h>

namespace rc {

namespace {

// A text name has ordinal 0, so comparing ordinals as soon as either is set keeps a number from
// matching a text. Texts are compared without regard to case.
bool SameName(const Name& a, const Name& b) {
  if (a.ordinal || b.ordinal) return a.ordinal == b.ordinal;
  return strcasecmp(a.text.c_str(), b.text.c_str()) == 0;
}

}  // namespace

ScriptParser::ScriptParser(const std::vector<Token>& tokens, const Preprocessor& files)
    : cursor_(tokens), files_(files) {}

// Each round reads one statement. STRINGTABLE and LANGUAGE are tried first because they have no
// name before the keyword; in other statements the name comes first, and the type word after it
// picks the parser that fills resource.data.
std::vector<Resource> ScriptParser::parse() {
  std::vector<Resource> resources;
  while (!cursor_.atEnd()) {
    if (cursor_.takeWord("STRINGTABLE")) {
      parseStringTable();
      continue;
    }
    if (cursor_.takeWord("LANGUAGE")) {
      // Both language numbers are read to get past them and then dropped; no resource records
      // them.
      number();
      comma();
      number();
      continue;
    }
    Resource resource;
    resource.where = cursor_.peek().where;
    resource.name = resourceName();
    const Token& keyword = cursor_.next();
    if (keyword.kind != TokenKind::Identifier) {
      Fail(keyword.where, "expected a resource type after " + resource.name.shown + " but found " + Describe(keyword));
    }
    std::string type = keyword.text;
    for (char& c : type) c = char(toupper(static_cast<unsigned char>(c)));
    if (type == "DIALOG" || type == "DIALOGEX") {
      resource.type = kDialog;
      parseDialog(resource, type == "DIALOGEX");
    } else if (type == "MENU") {
      resource.type = kMenu;
      parseMenu(resource);
    } else if (type == "ACCELERATORS") {
      resource.type = kAccelerator;
      parseAccelerators(resource);
    } else if (type == "BITMAP" || type == "ICON" || type == "CURSOR") {
      resource.type = type == "BITMAP" ? kBitmap : type == "ICON" ? kIcon : kCursor;
      parseImage(resource, keyword);
    } else {
      Fail(keyword.where, "unknown resource type '" + keyword.text + "'");
    }
    // The type is part of the identity, so a menu and a dialog may share the number 100, but two
    // menus may not.
    for (const Resource& earlier : resources) {
      if (earlier.type == resource.type && SameName(earlier.name, resource.name)) {
        Fail(resource.where, keyword.text + " " + resource.name.shown + " is defined twice (first at " +
                                 earlier.where.file + ":" + std::to_string(earlier.where.line) + ")");
      }
    }
    resources.push_back(std::move(resource));
  }
  // Strings are grouped only now because one block of 16 may be filled by several STRINGTABLE
  // statements.
  for (Resource& block : stringTableBlocks()) resources.push_back(std::move(block));
  return resources;
}

int64_t ScriptParser::number() { return EvaluateNumeric(cursor_); }

// Callers narrow the result to 16 bits, so the range check is what keeps a large value from being
// cut silently. The location is taken before number() moves the cursor, to point at the start of
// the expression.
int64_t ScriptParser::numberIn(int64_t low, int64_t high, const char* what) {
  Location where = cursor_.peek().where;
  int64_t value = number();
  if (value < low || value > high) {
    Fail(where, std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                    std::to_string(high));
  }
  return value;
}

// Negative ids are accepted and wrap to their 16-bit form: -1 becomes 65535.
uint16_t ScriptParser::controlId() { return uint16_t(numberIn(-32768, 65535, "control id")); }

int16_t ScriptParser::coordinate() { return int16_t(numberIn(-32768, 32767, "coordinate")); }

std::string ScriptParser::text(bool allowNul) {
  const Token& first = cursor_.peek();
  if (first.kind != TokenKind::String) Fail(first.where, "expected a string but found " + Describe(first));
  std::string bytes;
  while (cursor_.peek().kind == TokenKind::String) {
    const Token& part = cursor_.next();
    bytes += StringToCp932(part.text, part.where);
  }
  // ByteWriter ends a text with a NUL, so one inside would cut it short for a reader. String
  // tables store a length instead and pass allowNul.
  if (!allowNul && bytes.find('\0') != std::string::npos) Fail(first.where, "this text cannot hold a NUL byte");
  return bytes;
}

// The tokens are already macro-expanded, so a name that was #define'd as 101 arrives here as a
// number and gives an ordinal; an undefined one stays a text.
Name ScriptParser::resourceName() {
  const Token& token = cursor_.peek();
  Name name;
  if (token.kind == TokenKind::Identifier) {
    name.text = name.shown = cursor_.next().text;
    return name;
  }
  if (token.kind == TokenKind::String) {
    name.shown = "\"" + token.text + "\"";
    name.text = text();
    if (name.text.empty()) Fail(token.where, "a resource name cannot be empty");
    return name;
  }
  // Starts at 1 because ordinal 0 means that the name is a text.
  name.ordinal = uint16_t(numberIn(1, 65535, "resource number"));
  name.shown = std::to_string(name.ordinal);
  return name;
}

void ScriptParser::skipMemoryFlags() {
  static const char* const kFlags[] = {"MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD",
                                       "LOADONCALL", "DISCARDABLE", "SHARED", "NONSHARED"};
  // Repeats until a full pass finds no flag, so flags may come in any order and number. They are
  // discarded.
  for (bool found = true; found;) {
    found = false;
    for (const char* flag : kFlags) {
      if (cursor_.takeWord(flag)) found = true;
    }
  }
}

void ScriptParser::expectBegin() {
  if (cursor_.takeWord("BEGIN") || cursor_.takePunct("{")) return;
  Fail(cursor_.peek().where, "expected BEGIN but found " + Describe(cursor_.peek()));
}

bool ScriptParser::takeEnd() {
  // Statement loops run until this returns true, so the end of the script has to fail here rather
  // than count as one more item.
  if (cursor_.atEnd()) Fail(cursor_.peek().where, "BEGIN without END");
  return cursor_.takeWord("END") || cursor_.takePunct("}");
}

}  // namespace rc
