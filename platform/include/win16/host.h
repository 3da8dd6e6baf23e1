// The layer's own host-side interface: configuration of the DOS view of the
// host and hooks for tests. Tests, tools and the layer use it; the program
// never includes it (it never sees a host path).
#pragma once

#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

// Kinds of drive in the drive map.
enum class DriveKind { None, Fixed, Removable, Remote, CdRom };

// Maps drive `letter` ('A'-'Z') to a host folder, replacing any earlier
// mapping; an empty folder removes the letter. `label` is UTF-8 (the volume
// label, at most 11 cp932 bytes; empty for none). Returns FALSE for a bad letter,
// a folder that is not absolute or a label that does not fit, mapping nothing.
BOOL HostMapDrive(char letter, const std::string& hostFolder, DriveKind kind,
                  const std::string& label = "");

// Replaces the drive map with the one in `hostFile` (lines "letter folder kind
// [label]", see HACKING.md). Malformed lines are skipped; the first one's line
// number goes to `badLine` and its reason to `reason`. Returns 0, or
// ERROR_FILE_NOT_FOUND when the file is missing (the default map then holds),
// or ERROR_BAD_FORMAT when some line was malformed (the others still apply).
unsigned HostLoadDriveMap(const std::string& hostFile, int* badLine = nullptr,
                          std::string* reason = nullptr);

// Replaces the drive map with the default one: C: is "/", and mounted
// removable, optical and network file systems under /media, /run/media and
// /mnt take the next free letters.
void HostUseDefaultDriveMap();
// The same from `mountInfo`, text as /proc/self/mountinfo gives it.
void HostUseDefaultDriveMap(const std::string& mountInfo);

// The default drive map following a change of the mounts, as the program's
// wait does when the host's mount table changes: drives under /media,
// /run/media and /mnt whose folder is no longer mounted go, newly mounted
// media there take the first free letters from C:, every other letter
// stays. `mountInfo` is text as /proc/self/mountinfo gives it.
// TRUE when the map changed. (A drive map file's map does not follow.)
BOOL HostFollowMountTable(const std::string& mountInfo);

// Called on the worker thread of _dos_getdiskfree_within before it asks the
// host about `hostFolder`, so a test can hold it as a dead mount would. An
// empty function removes it.
void HostSetDiskFiguresProbe(std::function<void(const std::string& hostFolder)> probe);

// Makes _dos_walkbounds read `mountInfo` (text as /proc/self/mountinfo gives
// it) instead of the host's mount table; `use` false goes back to the host's.
void HostSetMountTable(bool use, const std::string& mountInfo = std::string());

// One drive of the drive map: its host folder (absolute), kind and volume
// label (cp932, empty for none); kind None for a letter not mapped.
struct HostDrive {
  std::string folder;
  DriveKind kind = DriveKind::None;
  std::string label;
};
// The mapping of drive `letter` ('A'-'Z').
HostDrive HostDriveMapping(char letter);

// Resolves a DOS path to the host path it names (existing components in their
// host spelling, aliases mapped back, a missing last component appended as
// typed, in UTF-8). Returns 0 or the DOS error.
unsigned HostPathFromDos(const char* dosPath, std::string& hostPath);

// The DOS path of a host path under some mapped drive (the longest mapping
// wins), with aliases where a name needs one. Returns FALSE when no drive
// holds it or the result would exceed 303 bytes.
BOOL HostPathToDos(const std::string& hostPath, char* dosPath, size_t size);

// Answers every MessageBox of the layer instead of showing it (tests). The
// hook receives the owner, text, caption and style and returns the button.
// An empty function removes the hook.
using MessageBoxHook = std::function<int(HWND, const char* text, const char* caption, UINT type)>;
void HostSetMessageBoxHook(MessageBoxHook hook);

// The common dialogs a test may answer in place of a user.
enum class CommonDialogKind { ChooseFont, ChooseColor, OpenFileName, SaveFileName };
// What the program asked: the kind and the structure it passed (one is set).
struct CommonDialogRequest {
  CommonDialogKind kind = CommonDialogKind::ChooseColor;
  const CHOOSEFONT* font = nullptr;
  const CHOOSECOLOR* color = nullptr;
  const OPENFILENAME* file = nullptr;
};
// A user's answer, taken as if chosen in the dialog and pressed OK (checks
// and questions included); an answer the dialog would not accept, such as a
// missing file that must exist, makes the call return FALSE.
struct CommonDialogAnswer {
  bool ok = false;           // false: Cancel
  COLORREF color = 0;        // ChooseColor
  std::string faceName;      // ChooseFont: cp932, as typed in the face field
  int pointSize = 0;         // ChooseFont: whole points
  bool bold = false, italic = false;
  std::string fileName;      // file dialogs: cp932, as typed in the name field
};
// Answers every ChooseFont, ChooseColor, GetOpenFileName and GetSaveFileName
// instead of showing it (tests). An empty function removes the hook.
using CommonDialogHook = std::function<CommonDialogAnswer(const CommonDialogRequest&)>;
void HostSetCommonDialogHook(CommonDialogHook hook);

// Resets the per-process DOS state (current drive C:, every drive's current
// directory at its root, error mode 0). For tests.
void HostResetDosState();

// ---- Time

// Runs GetTickCount, and with it every timer and message time, on a clock
// that only the test moves, starting at `start` ms; `use` false goes back to
// the host's clock. While it runs, a wait never sleeps for a timer: one not
// yet due stays so until the clock is moved. HostResetWindowSystem goes
// back to the host's clock.
void HostUseTestClock(bool use, DWORD start = 0);
// Moves the test clock on by `ms`.
void HostAdvanceTestClock(DWORD ms);

// ---- The headless display: input and framebuffers for tests and automation

// Sets the virtual screen size (the default is 1024x768, or KOVRA_SCREEN=WxH
// from the environment). Windows already on the screen stay where they are.
void HostSetScreenSize(int width, int height);

// Queues a key press (`down`) or release of virtual key `vk`, as the
// keyboard would deliver it; `repeat` counts auto-repeated presses.
void HostHeadlessKey(int vk, bool down, int repeat = 1);
// Queues text typed through an input method: each cp932 byte becomes one
// WM_CHAR, lead byte first.
void HostHeadlessChars(const std::string& cp932);

// The mouse buttons of HostHeadlessMouse.
enum class HostMouseButton { None, Left, Right, Middle };
// Queues the mouse moving to screen point (x, y) and, unless `button` is
// None, that button going down or up there.
void HostHeadlessMouse(int x, int y, HostMouseButton button = HostMouseButton::None, bool down = false);

// A copy of a top-level window's framebuffer: pixels 0x00RRGGBB, row by row.
struct HostFramebuffer {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Copies the framebuffer of top-level window `hwnd` (its client area).
// Returns false when it has none.
bool HostHeadlessSurface(HWND hwnd, HostFramebuffer* out);
// How many times MessageBeep sounded since the process started.
unsigned HostBeepCount();

// The pointer shape the display was last told to show: a standard cursor's
// number (32512 for IDC_ARROW ...), or 0 when hidden or never set.
unsigned HostCursorShape();

// Puts UTF-8 text on the desktop's clipboard, as another program would.
void HostSetClipboardText(const std::string& utf8);
// The desktop clipboard's text as UTF-8 ("" when it holds none).
std::string HostClipboardText();

// Destroys every window, forgets every class, timer, queued message and
// input state, and restores the system colours: a clean window system for
// the next test.
void HostResetWindowSystem();

// ---- Drawing, looked at from the host side

// One text output on a window's context (TextOut, ExtTextOut, TabbedTextOut,
// DrawText): the context, the top-left of the text's cell in window pixels,
// its colours, whether its box was filled, and its cp932 bytes.
struct HostTextRecord {
  HDC hdc;
  int x, y;
  COLORREF text, background;
  bool opaque;
  std::string_view bytes;
};
// Called for every text output on a window context, while the drawing call
// runs. Set by the automation endpoint (its "text" request); a test that sets
// its own observer passes each record on to the one it replaced.
using HostTextObserver = void (*)(const HostTextRecord& record);
// Sets the text observer (null for none). Returns the previous one.
HostTextObserver HostSetTextObserver(HostTextObserver observer);

// A context drawing as a window's would into `framebuffer` (tests of drawing
// without a window; the framebuffer must outlive the context and keep its
// size): logical (0, 0) at pixel (originX, originY), drawing limited to the
// `visible` rectangles (framebuffer pixels, as the window system gives a
// window's visible part), or to the whole framebuffer when none are given.
// Null on failure.
HDC HostCreateWindowDC(HostFramebuffer* framebuffer, int originX, int originY,
                       const std::vector<RECT>& visible = {});
// Releases a context made by HostCreateWindowDC.
void HostReleaseWindowDC(HDC dc);
// Makes every context still drawing into `framebuffer` draw nowhere, as the
// contexts of a window whose framebuffer goes.
void HostDetachFramebuffer(const HostFramebuffer* framebuffer);

// The rectangles region `rgn` is made of: disjoint and none empty. Empty
// for an empty region or a bad handle.
std::vector<RECT> HostRegionRects(HRGN rgn);

// The installed family (UTF-8) that font `font` is drawn with; empty for a
// handle that is not a font.
std::string HostFontFamily(HFONT font);
// The family fontconfig itself picks for a UTF-8 face name under the
// layer's alias rules (so desktop programs that ask fontconfig agree); empty
// when nothing matches.
std::string HostFontconfigFamily(const std::string& utf8Name);

// Writes `picture` as an 8-bit RGB PNG file at `hostPath`, through a
// temporary file in the same folder renamed into place. Returns false (with
// the reason in `reason`) when it cannot.
bool HostSavePng(const HostFramebuffer& picture, const std::string& hostPath, std::string* reason);

// ---- The instance socket, as another process of the user speaks to it

// One request on the wire: this header (native byte order, no padding), then
// `payload` bytes (a drop block).
struct HostInstanceRequest {
  uint32_t magic = 0x4b564431;  // "KVD1"
  uint32_t op = 1;  // 1 SendMessage, 2 PostMessage, 3 ShowWindow, 4 MoveWindow,
                    // 5 SetWindowPos, 6 BringWindowToTop, 7 SetActiveWindow,
                    // 8 OpenIcon, 9 IsWindow, 10 GetWindowLong(arg0),
                    // 11 the client origin, 12 the client size (x or width
                    // in the low half), 13 the child at screen point
                    // (arg0, arg1), 14 GetWindow(arg0)
  uint32_t hwnd = 0;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  int32_t arg[6] = {0, 0, 0, 0, 0, 0};
  uint32_t payload = 0;  // bytes that follow
};
// The answer to a request that has one.
struct HostInstanceAnswer {
  uint32_t magic = 0x4b564431;
  uint32_t pad = 0;
  int64_t result = 0;
};
// Carries out `request` on this process's windows as if another process had
// sent it (only value messages pass, and no class messages to the layer's
// own classes); the result the sender gets.
int64_t HostHandleInstanceRequest(const HostInstanceRequest& request, const std::string& payload);
// Reads `bytes` as a connection delivers them, in pieces of `piece` bytes
// (at least 1), and calls `each` with every whole request read. Returns
// false when a header is malformed (the connection would be closed there).
bool HostReadInstanceRequests(const std::string& bytes, size_t piece,
                              const std::function<void(HostInstanceRequest&, std::string& payload)>& each);

// ---- The automation endpoint without its socket

// A reply: `ok` with its data lines, or not with the reason in lines[0].
struct HostAutomationReply {
  bool ok = false;
  std::vector<std::string> lines;
};
// Carries out one automation request line (see HACKING.md) as the endpoint
// would, on this thread. An "idle" request is answered at once.
HostAutomationReply HostAutomationRequest(const std::string& line);

#pragma GCC visibility pop
