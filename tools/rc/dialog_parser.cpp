// DIALOG and DIALOGEX statements and every control statement, with the
// default styles each statement gives its control.
#include "script_parser.h"

#include "expression.h"
#include "win16/styles.h"

#include <strings.h>

namespace rc {

namespace {

// Class atoms of the built-in control classes.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84,
                   kComboBox = 0x85;

// Every control is a visible child unless its style says NOT.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// A dialog without a STYLE statement.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;

// The shorthand control statements.
enum class Form { Text, NoText, Icon };
// What a shorthand statement implies. `form` decides how parseControl reads the operands: Text
// starts with a text, NoText starts with the id, and Icon accepts a bare resource name and may
// leave out the size.
struct ControlStatement {
  const char* keyword;
  uint16_t atom;
  uint32_t defaults;  // class style plus the WS_TABSTOP / WS_GROUP the statement implies
  Form form;
};

// The bits of a class's style that hold its kind as a value rather than as
// flags: a kind given in a statement replaces the statement's default kind
// instead of adding to it (AUTORADIOBUTTON in a RADIOBUTTON statement,
// CBS_DROPDOWN in a COMBOBOX one).
uint32_t KindMask(uint16_t atom) {
  switch (atom) {
    case kButton: return 0x000F;     // BS_PUSHBUTTON ... BS_OWNERDRAW
    case kStatic: return 0x001F;     // SS_LEFT ... SS_LEFTNOWORDWRAP
    case kComboBox: return 0x0003;   // CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST
    case kScrollBar: return 0x0001;  // SBS_HORZ, SBS_VERT
    // With no kind bits, the styles a statement gives are simply added to its defaults.
    default: return 0;
  }
}

// The rows leave out WS_CHILD and WS_VISIBLE, because parseControl adds kChild to each of them.
// Keywords are matched without regard to case.
const ControlStatement kStatements[] = {
    {"LTEXT", kStatic, SS_LEFT | WS_GROUP, Form::Text},
    {"RTEXT", kStatic, SS_RIGHT | WS_GROUP, Form::Text},
    {"CTEXT", kStatic, SS_CENTER | WS_GROUP, Form::Text},
    {"PUSHBUTTON", kButton, BS_PUSHBUTTON | WS_TABSTOP, Form::Text},
    {"DEFPUSHBUTTON", kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, Form::Text},
    {"CHECKBOX", kButton, BS_CHECKBOX | WS_TABSTOP, Form::Text},
    {"AUTOCHECKBOX", kButton, BS_AUTOCHECKBOX | WS_TABSTOP, Form::Text},
    {"STATE3", kButton, BS_3STATE | WS_TABSTOP, Form::Text},
    {"AUTO3STATE", kButton, BS_AUTO3STATE | WS_TABSTOP, Form::Text},
    {"RADIOBUTTON", kButton, BS_RADIOBUTTON | WS_TABSTOP, Form::Text},
    {"AUTORADIOBUTTON", kButton, BS_AUTORADIOBUTTON | WS_TABSTOP, Form::Text},
    {"GROUPBOX", kButton, BS_GROUPBOX, Form::Text},
    {"EDITTEXT", kEdit, ES_LEFT | WS_BORDER | WS_TABSTOP, Form::NoText},
    {"LISTBOX", kListBox, LBS_NOTIFY | WS_BORDER, Form::NoText},
    {"COMBOBOX", kComboBox, CBS_SIMPLE | WS_TABSTOP, Form::NoText},
    {"SCROLLBAR", kScrollBar, SBS_HORZ, Form::NoText},
    {"ICON", kStatic, SS_ICON, Form::Icon},
};

struct ClassName {
  const char* name;
  uint16_t atom;
};
const ClassName kClasses[] = {{"BUTTON", kButton},       {"EDIT", kEdit},           {"STATIC", kStatic},
                              {"LISTBOX", kListBox},     {"SCROLLBAR", kScrollBar}, {"COMBOBOX", kComboBox}};

uint16_t AtomOf(const std::string& className) {
  for (const ClassName& known : kClasses) {
    if (strcasecmp(known.name, className.c_str()) == 0) return known.atom;
  }
  // Zero is no class's atom here, so callers use it to mean that the class is not built in.
  return 0;
}

Name Atom(uint16_t atom) {
  Name name;
  name.ordinal = atom;
  return name;
}

// One control as it is written out.
struct Control {
  uint16_t id = 0;
  Name className;
  Name text;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
};

// The order and widths of these fields are the binary format, so any change must be matched by
// whatever reads the resource. Coordinates are signed but written as raw words: -1 becomes 0xFFFF.
void WriteControl(const Control& control, ByteWriter& out) {
  out.word(control.id);
  out.name(control.className);
  out.name(control.text);
  out.dword(control.style);
  out.dword(control.exStyle);
  out.word(uint16_t(control.x));
  out.word(uint16_t(control.y));
  out.word(uint16_t(control.cx));
  out.word(uint16_t(control.cy));
  out.word(0);  // no creation data
}

}  // namespace

// Reads the rectangle, then the optional statements up to BEGIN, then the controls, and only then
// writes the result. DIALOG and DIALOGEX produce the same layout; `extended` only permits extra
// operands, which are read and dropped.
void ScriptParser::parseDialog(Resource& resource, bool extended) {
  skipMemoryFlags();
  int16_t x = coordinate();
  comma();
  int16_t y = coordinate();
  comma();
  int16_t cx = coordinate();
  comma();
  int16_t cy = coordinate();
  if (extended && cursor_.takePunct(",")) number();  // help id

  uint32_t style = kDefaultDialogStyle;
  uint32_t exStyle = 0;
  bool hasCaption = false;
  std::string caption;
  uint16_t pointSize = 0;
  std::string face;
  Name menu, className;
  for (;;) {
    // Only peeks, leaving the opening BEGIN or brace for expectBegin to consume.
    if (cursor_.isWord("BEGIN") || (cursor_.peek().kind == TokenKind::Punct && cursor_.peek().text == "{")) break;
    const Token& statement = cursor_.next();
    // Tokens that are not identifiers become an empty word, which matches no statement and ends in
    // the error branch.
    std::string word = statement.kind == TokenKind::Identifier ? statement.text : std::string();
    for (char& c : word) c = char(toupper(static_cast<unsigned char>(c)));
    if (word == "STYLE") {
      // Starting from 0 makes a STYLE statement replace the default dialog style instead of adding
      // to it; a second STYLE replaces the first.
      style = EvaluateStyle(cursor_).applyTo(0);
    } else if (word == "EXSTYLE") {
      exStyle = EvaluateStyle(cursor_).applyTo(0);
    } else if (word == "CAPTION") {
      caption = text();
      hasCaption = true;
    } else if (word == "FONT") {
      // The lower limit of 1 leaves 0 free to mean that no FONT statement was given.
      pointSize = uint16_t(numberIn(1, 32767, "font size"));
      comma();
      face = text();
      if (face.empty()) Fail(statement.where, "FONT needs a face name");
      // Weight, italic and character set of DIALOGEX fonts are not kept.
      for (int extra = 0; extended && extra < 3 && cursor_.takePunct(","); ++extra) number();
    } else if (word == "CLASS" || word == "MENU") {
      Name& target = word == "CLASS" ? className : menu;
      target = resourceName();
    } else if (word == "LANGUAGE") {
      // Both values are parsed to get past them and are not stored.
      number();
      comma();
      number();
    } else if (word == "CHARACTERISTICS" || word == "VERSION") {
      number();
    } else {
      Fail(statement.where, "unknown dialog statement " + Describe(statement));
    }
  }
  // Applied after the loop so that the order of statements does not matter: a STYLE after CAPTION
  // would otherwise wipe the bit. The flag, not the string, is tested because CAPTION "" also
  // counts.
  if (hasCaption) style |= WS_CAPTION;
  if (pointSize) style |= DS_SETFONT;

  expectBegin();
  // Controls go to their own writer because their count stands ahead of them in the output and is
  // known only after the last one is parsed.
  ByteWriter controls;
  size_t count = 0;
  while (!takeEnd()) {
    const Token& keyword = cursor_.next();
    parseControl(keyword, extended, controls);
    // The count is stored in 16 bits, so a 65536th control would wrap it to 0.
    if (++count > 0xFFFF) Fail(keyword.where, "a dialog holds at most 65535 controls");
  }

  ByteWriter out;
  out.dword(style);
  out.dword(exStyle);
  out.word(uint16_t(x));
  out.word(uint16_t(y));
  out.word(uint16_t(cx));
  out.word(uint16_t(cy));
  out.name(menu);
  out.name(className);
  out.text(caption);
  // Size and face are written even without a FONT statement, as 0 and an empty text.
  out.word(pointSize);
  out.text(face);
  out.word(uint16_t(count));
  resource.data = out.bytes();
  resource.data.insert(resource.data.end(), controls.bytes().begin(), controls.bytes().end());
}

// Parses one control and appends it to `out`. CONTROL spells out its class and style, while the
// other keywords take both from kStatements and may adjust the style.
void ScriptParser::parseControl(const Token& keyword, bool extended, ByteWriter& out) {
  if (keyword.kind != TokenKind::Identifier) Fail(keyword.where, "expected a control statement but found " + Describe(keyword));
  Control control;
  // The text of a control: a string, or a number naming a resource (an icon).
  auto controlText = [&](bool nameAllowed) {
    Name name;
    const Token& token = cursor_.peek();
    if (token.kind == TokenKind::String) {
      name.text = text();
    } else if (nameAllowed && token.kind == TokenKind::Identifier) {
      // Only ICON allows a bare word here. Elsewhere an unquoted word falls through to numberIn,
      // which wants a value from 1 to 65535.
      name.text = cursor_.next().text;
    } else {
      name.ordinal = uint16_t(numberIn(1, 65535, "resource number"));
    }
    return name;
  };
  auto rectangle = [&] {
    control.x = coordinate();
    comma();
    control.y = coordinate();
    comma();
    control.cx = coordinate();
    comma();
    control.cy = coordinate();
  };
  // The optional tail: [, exstyle [, help id]] (the help id in DIALOGEX only).
  auto tail = [&] {
    if (!cursor_.takePunct(",")) return;
    control.exStyle = EvaluateStyle(cursor_).applyTo(0);
    if (extended && cursor_.takePunct(",")) number();
  };

  if (strcasecmp(keyword.text.c_str(), "CONTROL") == 0) {
    // CONTROL has its own operand order: text, id, class, style, then the rectangle. The style is
    // required here, while the shorthand statements take an optional one after the rectangle.
    control.text = controlText(false);
    comma();
    control.id = controlId();
    comma();
    const Token& classToken = cursor_.peek();
    if (classToken.kind == TokenKind::String) {
      std::string name = text();
      if (name.empty()) Fail(classToken.where, "a control class cannot be empty");
      // A quoted built-in name is stored as its atom, so "button" and BUTTON give the same output.
      // Other quoted names are kept as text for a custom class.
      uint16_t atom = AtomOf(name);
      if (atom) {
        control.className = Atom(atom);
      } else {
        control.className.text = name;
      }
    } else if (classToken.kind == TokenKind::Identifier && AtomOf(classToken.text)) {
      control.className = Atom(AtomOf(cursor_.next().text));
    } else {
      Fail(classToken.where, "unknown control class " + Describe(classToken) + " (a custom class is written in quotes)");
    }
    comma();
    // Only the visible-child bits are implied. Unlike PUSHBUTTON, a CONTROL of class BUTTON gets
    // no WS_TABSTOP unless its style names it.
    control.style = EvaluateStyle(cursor_).applyTo(kChild);
    comma();
    rectangle();
    tail();
    WriteControl(control, out);
    return;
  }

  const ControlStatement* statement = nullptr;
  for (const ControlStatement& known : kStatements) {
    if (strcasecmp(known.keyword, keyword.text.c_str()) == 0) statement = &known;
  }
  if (!statement) Fail(keyword.where, "unknown control statement '" + keyword.text + "'");
  control.className = Atom(statement->atom);

  StyleValue given;
  if (statement->form == Form::Icon) {
    control.text = controlText(true);
    comma();
    control.id = controlId();
    comma();
    control.x = coordinate();
    comma();
    control.y = coordinate();
    // The size is optional: an icon control takes its icon's size.
    if (cursor_.takePunct(",")) {
      // Once a width is given the height must follow, and a style can come only after both.
      // Without them cx and cy stay 0.
      control.cx = coordinate();
      comma();
      control.cy = coordinate();
      if (cursor_.takePunct(",")) given = EvaluateStyle(cursor_);
    }
  } else {
    if (statement->form == Form::Text) {
      control.text = controlText(false);
      comma();
    }
    control.id = controlId();
    comma();
    rectangle();
    if (cursor_.takePunct(",")) given = EvaluateStyle(cursor_);
  }
  uint32_t defaults = statement->defaults;
  uint32_t kind = KindMask(statement->atom);
  // Kinds are numbers, so combining two with OR would make a third. BS_AUTORADIOBUTTON (9) in a
  // RADIOBUTTON statement (4) would give 13; clearing the default kind first leaves 9. WS_TABSTOP
  // lies outside the mask and survives.
  if (given.set & kind) defaults &= ~kind;
  // The given style is applied on top of the defaults, so NOT can take away an implied bit such as
  // WS_TABSTOP or WS_VISIBLE.
  control.style = given.applyTo(kChild | defaults);
  // Runs after the style has been read, so an extended style can be given only when a style stands
  // before it.
  tail();
  WriteControl(control, out);
}

}  // namespace rc
