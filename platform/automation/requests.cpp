// The automation requests: windows, painted text, input, commands, idle,
// snapshots and message-box answers. Input goes through the headless
// display's hooks so it arrives exactly as the keyboard and mouse deliver it.
#include "automation/painted_text.h"
#include "automation/png.h"
#include "automation/requests.h"

#include "user/user_internal.h"
#include "win16/host.h"
#include "win16/keys.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace automation {
namespace {

// A failed reply carries its reason as the first line, the only one FormatReply sends for it.
Reply Error(const std::string& reason) {
  Reply r;
  r.ok = false;
  r.lines.push_back(reason);
  return r;
}

// `digits` is a minimum width filled with zeros, not a limit: 0x1A with 4 digits gives 0x001A, and
// a longer value keeps all its digits.
std::string Hex(uintptr_t value, int digits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%0*lX", digits, static_cast<unsigned long>(value));
  return buffer;
}

// A COLORREF holds red in its lowest byte, so the bytes are taken from the bottom up: 0x000000FF
// becomes #FF0000. The buffer fits the sign, six digits and the NUL exactly.
std::string Colour(COLORREF c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(c & 0xFF),
                static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
  return buffer;
}

// Tabs and line breaks would split a field or a reply line.
std::string Field(std::string text) {
  // Going byte by byte cannot harm UTF-8, whose multi-byte characters hold no byte below 0x80.
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// Reads a whole word as a number, in base 0: 0x1F is hexadecimal and 010 is octal, so 8. Text
// behind the digits or an overflow makes it false, and `value` is then left alone.
bool Number(const std::string& word, long* value) {
  if (word.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise be taken for one of its own.
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 0);
  if (errno != 0 || *end != '\0') return false;
  *value = v;
  return true;
}

// Accepts handles in the form ListWindows prints, such as 0x0042, and requires that the window
// exists now. `hwnd` may have been written even when the result is false.
bool WindowArg(const std::string& word, HWND* hwnd) {
  long v;
  if (!Number(word, &v) || v <= 0 || v > 0xFFFF) return false;
  *hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(v));
  return user::Find(*hwnd) != nullptr;
}

struct Named {
  const char* name;
  int value;
};

// KeyArg looks a word up here after lowering its case, so a name must be in lower case to be
// found. Several names may share one key.
const Named kKeys[] = {
    {"back", VK_BACK},     {"tab", VK_TAB},       {"return", VK_RETURN}, {"enter", VK_RETURN},
    {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},    {"space", VK_SPACE},   {"prior", VK_PRIOR},
    {"pageup", VK_PRIOR},  {"next", VK_NEXT},     {"pagedown", VK_NEXT}, {"end", VK_END},
    {"home", VK_HOME},     {"left", VK_LEFT},     {"up", VK_UP},         {"right", VK_RIGHT},
    {"down", VK_DOWN},     {"insert", VK_INSERT}, {"delete", VK_DELETE}, {"menu", VK_MENU},
};

const Named kButtons[] = {
    {"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
    {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO},
};

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// A virtual key: a number, a name above, F1-F16, or one letter or digit.
bool KeyArg(const std::string& word, int* vk) {
  long v;
  // A single digit is left for the last case, where it means the key with that digit: 5 is the 5
  // key, while 13 is virtual key 13, which is Return.
  if (word.size() > 1 && Number(word, &v)) {
    if (v <= 0 || v > 0xFE) return false;
    *vk = static_cast<int>(v);
    return true;
  }
  std::string w = Lower(word);
  for (const Named& k : kKeys) {
    if (w == k.name) {
      *vk = k.value;
      return true;
    }
  }
  // F5 is read as 5 from behind the letter and becomes VK_F1 + 4. A lone f is too short for this
  // and goes on to the letter case.
  if (w.size() >= 2 && w[0] == 'f' && Number(w.substr(1), &v) && v >= 1 && v <= 16) {
    *vk = VK_F1 + static_cast<int>(v) - 1;
    return true;
  }
  // Virtual keys of letters are their upper-case ASCII codes and those of digits are their ASCII
  // codes, so only letters need converting.
  if (w.size() == 1 && ((w[0] >= 'a' && w[0] <= 'z') || (w[0] >= '0' && w[0] <= '9'))) {
    *vk = (w[0] >= 'a') ? w[0] - 'a' + 'A' : w[0];
    return true;
  }
  return false;
}

// True when `button` is one of the buttons a box of `type` shows.
bool BoxHasButton(UINT type, int button) {
  // The mask drops the icon and default-button bits, so a yes/no box with an icon still matches
  // MB_YESNO.
  switch (type & MB_TYPEMASK) {
    case MB_OK: return button == IDOK;
    case MB_OKCANCEL: return button == IDOK || button == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return button == IDABORT || button == IDRETRY || button == IDIGNORE;
    case MB_YESNOCANCEL: return button == IDYES || button == IDNO || button == IDCANCEL;
    case MB_YESNO: return button == IDYES || button == IDNO;
    case MB_RETRYCANCEL: return button == IDRETRY || button == IDCANCEL;
    default: return button == IDOK;
  }
}

Reply ListWindows() {
  Reply r;
  for (HWND h : user::Descendants(user::Desktop())) {
    user::Window* w = user::Find(h);
    if (!w) continue;
    RECT rect{};
    GetWindowRect(h, &rect);
    // The desktop is not reported as a parent: a window directly below it shows 0x0000.
    HWND parent = (w->parent && w->parent != user::Desktop()) ? w->parent->handle : nullptr;
    std::ostringstream line;
    line << Hex(HANDLE_VALUE(h), 4) << '\t' << Field(Cp932ToUtf8(w->cls ? w->cls->name : std::string())) << '\t'
         << Field(Cp932ToUtf8(w->text)) << '\t' << rect.left << ',' << rect.top << ',' << rect.right << ','
         << rect.bottom << '\t' << (user::Visible(w) ? 1 : 0) << '\t' << Hex(HANDLE_VALUE(parent), 4) << '\t'
         << w->id;
    r.lines.push_back(line.str());
  }
  return r;
}

// The controls of a dialog (any window's children), in tab order: their
// class, id, text, state (a button's check state, a list's count and
// selection, a combo box's selection), and whether each is enabled and has
// the focus.
Reply Controls(HWND hwnd) {
  Reply r;
  user::Window* w = user::Find(hwnd);
  // The handles are copied before any message is sent, since a window procedure that runs during
  // the loop could change the child list. Each handle is then looked up again, and one that no
  // longer exists is skipped.
  std::vector<HWND> children;
  for (user::Window* c : w->children) children.push_back(c->handle);
  HWND focus = GetFocus();
  for (HWND h : children) {
    user::Window* c = user::Find(h);
    if (!c) continue;
    std::string cls = c->cls ? c->cls->name : std::string();
    // Only the comparison uses the upper-case copy; the reply shows the class name as it was
    // registered.
    std::string upper = cls;
    for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    char text[1024];
    GetWindowText(h, text, sizeof text);
    // The list and combo box messages by their numbers: LB_GETCOUNT,
    // LB_GETCURSEL and CB_GETCURSEL.
    std::string state = "-";
    if (upper == "BUTTON") {
      state = std::to_string(SendMessage(h, 0x0400 /* BM_GETCHECK */, 0, 0));
    } else if (upper == "LISTBOX") {
      // The index is narrowed to 16 bits with a sign so that no selection, 0xFFFF in a 16-bit
      // result, reads as -1 and not 65535. The combo box below needs the same.
      state = "count=" + std::to_string(SendMessage(h, 0x040C, 0, 0)) + " sel=" +
              std::to_string(static_cast<short>(SendMessage(h, 0x0409, 0, 0)));
    } else if (upper == "COMBOBOX") {
      state = "sel=" + std::to_string(static_cast<short>(SendMessage(h, 0x0407, 0, 0)));
    }
    // Focus on a window inside the control counts too, such as the edit field of a combo box.
    bool focused = focus && (focus == h || IsChild(h, focus));
    std::ostringstream line;
    line << Hex(HANDLE_VALUE(h), 4) << '\t' << c->id << '\t' << Field(Cp932ToUtf8(cls)) << '\t'
         << Field(Cp932ToUtf8(text)) << '\t' << state << '\t' << (IsWindowEnabled(h) ? 1 : 0) << '\t'
         << (focused ? 1 : 0);
    r.lines.push_back(line.str());
  }
  return r;
}

Reply Text(HWND hwnd) {
  Reply r;
  for (const PaintedText& t : TextOf(hwnd)) {
    std::ostringstream line;
    // A transparent output has no background of its own, so its colour field is a dash and the
    // number of fields stays the same.
    line << t.x << '\t' << t.y << '\t' << Colour(t.text) << '\t' << (t.opaque ? Colour(t.background) : "-")
         << '\t' << Field(t.utf8);
    r.lines.push_back(line.str());
  }
  return r;
}

Reply Key(const std::vector<std::string>& words) {
  int vk;
  if (words.size() < 2 || !KeyArg(words[1], &vk)) return Error("key needs a virtual key");
  bool shift = false, ctrl = false;
  // All words are checked before the first event goes out, so a refused request presses nothing
  // and leaves no modifier held.
  for (size_t i = 2; i < words.size(); ++i) {
    std::string w = Lower(words[i]);
    if (w == "shift") shift = true;
    else if (w == "ctrl") ctrl = true;
    else return Error("key takes only shift and ctrl after the key");
  }
  // The modifiers go down before the key and come up after it, in reverse order, so that both its
  // press and its release happen while they are held.
  if (shift) HostHeadlessKey(VK_SHIFT, true);
  if (ctrl) HostHeadlessKey(VK_CONTROL, true);
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
  if (ctrl) HostHeadlessKey(VK_CONTROL, false);
  if (shift) HostHeadlessKey(VK_SHIFT, false);
  return Reply{};
}

Reply Click(const std::vector<std::string>& words) {
  HWND hwnd;
  long x, y;
  if (words.size() < 4 || !WindowArg(words[1], &hwnd)) return Error("click needs a window of this process");
  // The point must fit signed 16-bit coordinates. Negative values are allowed, since they reach
  // the parts of a window above and left of its client area.
  if (!Number(words[2], &x) || !Number(words[3], &y) || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
    return Error("click needs a client point");
  }
  HostMouseButton button = HostMouseButton::Left;
  int presses = 1;
  bool ctrl = false, shift = false;
  for (size_t i = 4; i < words.size(); ++i) {
    std::string w = Lower(words[i]);
    if (w == "right") button = HostMouseButton::Right;
    else if (w == "left") button = HostMouseButton::Left;
    else if (w == "double") presses = 2;
    else if (w == "ctrl") ctrl = true;
    else if (w == "shift") shift = true;
    else return Error("click takes only left, right, double, ctrl and shift after the point");
  }
  POINT p{static_cast<int>(x), static_cast<int>(y)};
  // The host's mouse hook takes screen points, so the client point is converted first.
  ClientToScreen(hwnd, &p);
  // The pointer arrives with no button before anything is pressed, so the press does not also have
  // to carry the move.
  HostHeadlessMouse(p.x, p.y);
  // The keys held while the button goes down and up.
  if (ctrl) HostHeadlessKey(VK_CONTROL, true);
  if (shift) HostHeadlessKey(VK_SHIFT, true);
  // A double click is two full press and release pairs at one point, with nothing sent between
  // them.
  for (int i = 0; i < presses; ++i) {
    HostHeadlessMouse(p.x, p.y, button, true);
    HostHeadlessMouse(p.x, p.y, button, false);
  }
  if (shift) HostHeadlessKey(VK_SHIFT, false);
  if (ctrl) HostHeadlessKey(VK_CONTROL, false);
  return Reply{};
}

// The mouse moved to a client point of a window, no button pressed.
Reply Move(const std::vector<std::string>& words) {
  HWND hwnd;
  long x, y;
  // Exactly four words: unlike a click, a move takes no buttons or modifiers.
  if (words.size() != 4 || !WindowArg(words[1], &hwnd)) return Error("move needs a window of this process");
  if (!Number(words[2], &x) || !Number(words[3], &y) || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
    return Error("move needs a client point");
  }
  POINT p{static_cast<int>(x), static_cast<int>(y)};
  ClientToScreen(hwnd, &p);
  HostHeadlessMouse(p.x, p.y);
  return Reply{};
}

// "mouse X Y [left|right] [down|up] [ctrl] [shift]": the pointer to screen
// point (X, Y), and a button going down or up there with the keys held
// around it. A press, moves and a release in requests of their own drag as
// a hand does: each reaches the program after what the last one started.
Reply MouseRequest(const std::vector<std::string>& words) {
  long x, y;
  if (words.size() < 3 || !Number(words[1], &x) || !Number(words[2], &y) || x < -32768 || x > 32767 || y < -32768 ||
      y > 32767) {
    return Error("mouse needs a screen point");
  }
  HostMouseButton button = HostMouseButton::None;
  bool down = true, ctrl = false, shift = false, upOrDown = false;
  for (size_t i = 3; i < words.size(); ++i) {
    std::string w = Lower(words[i]);
    if (w == "left") button = HostMouseButton::Left;
    else if (w == "right") button = HostMouseButton::Right;
    else if (w == "down" || w == "up") {
      down = w == "down";
      upOrDown = true;
    } else if (w == "ctrl") ctrl = true;
    else if (w == "shift") shift = true;
    else return Error("mouse takes only left, right, down, up, ctrl and shift after the point");
  }
  // True when just one of the two is given. "mouse 10 20" has neither and is a plain move, "mouse
  // 10 20 left down" has both, and "mouse 10 20 left" is refused.
  if ((button == HostMouseButton::None) != !upOrDown) return Error("mouse needs a button with down or up");
  // The modifiers are held for this one event only, so a drag with ctrl has to name ctrl in each
  // of its requests.
  if (ctrl) HostHeadlessKey(VK_CONTROL, true);
  if (shift) HostHeadlessKey(VK_SHIFT, true);
  HostHeadlessMouse(static_cast<int>(x), static_cast<int>(y), button, down);
  if (shift) HostHeadlessKey(VK_SHIFT, false);
  if (ctrl) HostHeadlessKey(VK_CONTROL, false);
  return Reply{};
}

Reply Snapshot(HWND hwnd, const std::string& path) {
  // A relative path would depend on the working directory of this process, which the client may
  // not know.
  if (path.empty() || path[0] != '/') return Error("png needs an absolute file path");
  user::Window* w = user::Find(hwnd);
  if (!w || !user::IsTopLevel(w)) return Error("png needs a top-level window");
  HostFramebuffer fb;
  if (!HostHeadlessSurface(hwnd, &fb) || fb.width <= 0 || fb.height <= 0) return Error("the window has no framebuffer");
  std::string png = EncodePng(fb.width, fb.height, fb.pixels);
  std::string reason;
  if (png.empty() || !WriteWholeFile(path, png, &reason)) return Error("cannot write " + path + ": " + reason);
  Reply r;
  r.lines.push_back(std::to_string(fb.width) + "\t" + std::to_string(fb.height));
  return r;
}

// Answers a box in one of two ways: a box held in Box() gets its answer stored there, and
// otherwise a message-box window is sent the button's command.
Reply Answer(const std::string& word) {
  long v = 0;
  std::string w = Lower(word);
  for (const Named& b : kButtons) {
    if (w == b.name) v = b.value;
  }
  // Zero means that no name matched, so the word is tried as a number: "yes" and "6" both give
  // IDYES.
  if (v == 0 && (!Number(word, &v) || v <= 0 || v > 0xFFFF)) return Error("answer needs a button");
  PendingBox& box = Box();
  if (box.open) {
    // A held box has no window to refuse a wrong button, so its type decides. A refused answer
    // leaves the box open.
    if (!BoxHasButton(box.type, static_cast<int>(v))) return Error("the box has no such button");
    box.answer = static_cast<int>(v);
    return Reply{};
  }
  // The command is sent and not posted because its result is needed at once: zero is read as a
  // button the box does not have.
  HWND hwnd = OpenBoxWindow();
  if (!hwnd) return Error("no message box is open");
  // The box chooses the button at once and its own loop then returns it.
  if (!user::Send(hwnd, WM_COMMAND, static_cast<WPARAM>(v), 0)) return Error("the box has no such button");
  return Reply{};
}

// One line of handle, caption and text. With no box open the reply succeeds with no lines, so a
// client can ask repeatedly until one appears.
Reply DescribeBox() {
  Reply r;
  const PendingBox& box = Box();
  if (box.open) {
    // A held box has no window, so the handle field is zero.
    r.lines.push_back("0x0000\t" + Field(box.caption) + "\t" + Field(box.text));
  } else if (HWND hwnd = OpenBoxWindow()) {
    std::string line = Hex(HANDLE_VALUE(hwnd), 4) + "\t" + Field(Cp932ToUtf8(user::Find(hwnd)->text));
    // Each text the box painted becomes a field of its own, in drawing order, so the number of
    // fields varies.
    for (const PaintedText& t : TextOf(hwnd)) line += "\t" + Field(t.utf8);
    r.lines.push_back(line);
  }
  return r;
}

}  // namespace

// Looks only at direct children of the desktop and takes the first visible match in their order.
HWND OpenBoxWindow() {
  for (user::Window* w : user::Desktop()->children) {
    if (w->cls && w->cls->name == "Win16MessageBox" && user::Visible(w)) return w->handle;
  }
  return nullptr;
}

namespace {

// The words of a line, and the rest of the line after the first `keep` words.
std::vector<std::string> Split(const std::string& line, size_t keep, std::string* rest) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    // Once `keep` words are taken, the rest goes out as it stands, inner and trailing spaces
    // included: "type a  b" with 1 gives the word "type" and the rest "a  b". With nothing left
    // over, `rest` is not written, so callers pass an empty string.
    if (words.size() == keep) {
      *rest = line.substr(pos);
      break;
    }
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

}  // namespace

// The one box state of the process, created on first use and never deleted, so the reference stays
// valid even while static objects are destroyed at exit.
PendingBox& Box() {
  static auto* box = new PendingBox;
  return *box;
}

Reply HandleRequest(const std::string& line) {
  std::string rest;
  // Eight words are enough for a click with its window, point, button, double, ctrl and shift.
  // Requests that end in free text split the line again with a smaller count.
  std::vector<std::string> words = Split(line, 8, &rest);
  if (words.empty()) return Error("empty request");
  const std::string verb = Lower(words[0]);
  HWND hwnd = nullptr;
  if (verb == "windows") return ListWindows();
  if (verb == "text") {
    if (words.size() != 2 || !WindowArg(words[1], &hwnd)) return Error("text needs a window of this process");
    return Text(hwnd);
  }
  if (verb == "controls") {
    if (words.size() != 2 || !WindowArg(words[1], &hwnd)) return Error("controls needs a window of this process");
    return Controls(hwnd);
  }
  if (verb == "key") return Key(words);
  if (verb == "type") {
    std::string typed;
    // Split again after the verb alone, so the spaces inside the typed text survive.
    Split(line, 1, &typed);
    std::string cp932;
    if (typed.empty()) return Error("type needs text");
    // The whole text is converted before any of it is typed, so one character outside cp932 stops
    // the request with nothing entered.
    if (!Utf8ToCp932Exact(typed, cp932)) return Error("the text has characters cp932 cannot write");
    HostHeadlessChars(cp932);
    return Reply{};
  }
  if (verb == "click") return Click(words);
  if (verb == "move") return Move(words);
  if (verb == "mouse") return MouseRequest(words);
  if (verb == "command" || verb == "close") {
    long id = 0;
    if (words.size() < 2 || !WindowArg(words[1], &hwnd)) return Error(verb + " needs a window of this process");
    if (verb == "command" && (words.size() != 3 || !Number(words[2], &id) || id < 0 || id > 0xFFFF)) {
      return Error("command needs a command id");
    }
    // Posted, not sent: the window handles it in its own loop, as a menu
    // choice or the system menu's Close would reach it.
    if (verb == "command") PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    else PostMessage(hwnd, WM_CLOSE, 0, 0);
    return Reply{};
  }
  if (verb == "idle") {
    long ms = 0;
    if (words.size() > 2 || (words.size() == 2 && (!Number(words[1], &ms) || ms < 0 || ms > 3600000))) {
      return Error("idle takes a time in milliseconds");
    }
    Reply r;
    // Nothing waits here. The reply is only marked, with the time asked for, and NoteIdle answers
    // idle requests once the message loop has run out of work.
    r.waitIdle = true;
    r.idleMs = static_cast<int>(ms);
    return r;
  }
  if (verb == "png") {
    std::string path;
    // The path is all that follows the window, so it may hold spaces: "png 0x0042 /tmp/a b.png"
    // gives "/tmp/a b.png".
    Split(line, 2, &path);
    if (words.size() < 2 || !WindowArg(words[1], &hwnd)) return Error("png needs a window of this process");
    return Snapshot(hwnd, path);
  }
  if (verb == "box") return DescribeBox();
  if (verb == "answer") {
    if (words.size() != 2) return Error("answer needs a button");
    return Answer(words[1]);
  }
  return Error("unknown request " + words[0]);
}

// Success starts with the number of lines that follow, so the client knows where the reply ends.
// An error is a single line with no count.
std::string FormatReply(const Reply& reply) {
  std::string out;
  // The reason may repeat words of the request or a file path, so it is cleaned of line breaks
  // here. The lines of a successful reply are not, since their tabs separate fields.
  if (!reply.ok) return "error " + Field(reply.lines.empty() ? std::string() : reply.lines[0]) + "\n";
  out = "ok " + std::to_string(reply.lines.size()) + "\n";
  for (const std::string& l : reply.lines) out += l + "\n";
  return out;
}

}  // namespace automation

// Runs a request by direct call, without the text form of FormatReply. Only the result and the
// lines are handed on, so an idle request returns at once here.
HostAutomationReply HostAutomationRequest(const std::string& line) {
  automation::Reply reply = automation::HandleRequest(line);
  return HostAutomationReply{reply.ok, reply.lines};
}
