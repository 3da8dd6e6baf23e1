/*
 * Turns a text and its DT_ flags into positioned lines, then measures or paints them. The prefixes
 * come out first, so later offsets, the underline marks included, count bytes of the stripped
 * text. That text is cut into spans at line breaks and, when asked, at word breaks; the span
 * widths, taken under the font's lock, serve both the measured box and the alignment. Drawing
 * comes last, with the underlines painted over their line.
 */
#include "draw_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gdi {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The text with its prefixes taken out, and where the underlined characters are.
struct Plain {
  std::string text;
  // Byte offsets into `text`, not into the caller's string: "a&bc" gives "abc" and the mark 1.
  std::vector<size_t> marks;
};

Plain StripPrefixes(std::string_view text, bool prefixes) {
  Plain plain;
  for (size_t i = 0; i < text.size();) {
    if (prefixes && text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        plain.text += '&';
        i += 2;
        continue;
      }
      // A lone "&" at the very end shows nothing.
      if (i + 1 < text.size()) plain.marks.push_back(plain.text.size());
      ++i;
      continue;
    }
    size_t start = i;
    NextCode(text, i);
    plain.text.append(text.substr(start, i - start));
  }
  return plain;
}

struct Span {
  size_t begin, end;
};

// Pen movement over one character at line position `x`.
int Step(Font& font, unsigned code, int x, const TabStops* tabs) {
  // A tab moves to a stop that depends on `x`, so widths have to be summed from the start of the
  // line. Without `tabs` it is an ordinary character with its own advance.
  if (code == '\t' && tabs) return NextTabStop(font, *tabs, x);
  return x + font.Advance(code);
}

int SpanWidth(Font& font, std::string_view text, const TabStops* tabs) {
  int x = 0;
  for (size_t i = 0; i < text.size();) x = Step(font, NextCode(text, i), x, tabs);
  return x;
}

// Breaks one paragraph [begin, end) of `text` into lines no wider than
// `width`: at blanks (which the break swallows) and on either side of a
// double-byte character. A word wider than the line stays whole.
void BreakParagraph(Font& font, const std::string& text, size_t begin, size_t end, int width,
                    const TabStops* tabs, std::vector<Span>& lines) {
  size_t start = begin;
  for (;;) {
    size_t i = start, cutEnd = kNone, cutNext = kNone;
    int x = 0;
    bool prevPair = false, overflow = false;
    while (i < end) {
      size_t j = i;
      // The view ends at `end`, so decoding cannot reach past the paragraph into its line break.
      unsigned code = NextCode(std::string_view(text).substr(0, end), j);
      bool pair = code >= 0x100;
      if (code == ' ') {
        size_t k = i;
        while (k < end && text[k] == ' ') ++k;
        // A run of blanks is one cut: the line ends before it and the next begins after it. With 8
        // px characters and width 32, "ab cd" overflows at d (40) and becomes "ab" and "cd".
        cutEnd = i;
        cutNext = k;
        for (; i < k; ++i) x = Step(font, ' ', x, tabs);
        prevPair = false;
        continue;
      }
      if (i > start && (pair || prevPair)) cutEnd = cutNext = i;
      int next = Step(font, code, x, tabs);
      // The cut must lie beyond `start`, so no empty line is made and each break moves forward.
      // Blanks that open the line therefore give no usable cut and stay with the word after them.
      if (next > width && cutEnd != kNone && cutEnd > start) {
        overflow = true;
        break;
      }
      x = next;
      i = j;
      prevPair = pair;
    }
    if (!overflow) {
      lines.push_back(Span{start, end});
      return;
    }
    lines.push_back(Span{start, cutEnd});
    start = cutNext;
    if (start >= end) return;
  }
}

}  // namespace

int DrawTextLayout(const Surface* surface, const ClipList* clip, Font& font, std::string_view text, Rect& rect,
                   UINT format, const TextColors& colors) {
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    // The high byte holds the tab size instead of the flags that live there.
    tabChars = (format >> 8) & 0xFF;
    if (tabChars == 0) tabChars = 8;
    // DT_NOCLIP, DT_CALCRECT, DT_NOPREFIX and DT_EXTERNALLEADING lie in the byte masked off here,
    // so they count as unset for the rest of the call.
    format &= 0xFF;
  }
  const TEXTMETRIC& tm = font.Metrics();
  const bool single = format & DT_SINGLELINE;
  Plain plain = StripPrefixes(text, !(format & DT_NOPREFIX));
  const std::string& s = plain.text;
  int tabWidth = tabChars * tm.tmAveCharWidth;
  TabStops lineTabs{&tabWidth, 1, 0};
  const TabStops* tabs = (format & DT_EXPANDTABS) ? &lineTabs : nullptr;
  const int width = rect.right - rect.left;

  std::vector<Span> lines;
  std::vector<int> widths;
  {
    auto hold = font.Lock();
    if (single) {
      if (!s.empty()) lines.push_back(Span{0, s.size()});
    } else {
      size_t begin = 0;
      while (begin <= s.size() && !s.empty()) {
        size_t end = begin;
        while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
        if ((format & DT_WORDBREAK) && end > begin)
          BreakParagraph(font, s, begin, end, width, tabs, lines);
        else
          lines.push_back(Span{begin, end});
        if (end >= s.size()) break;
        // CR LF counts as one break, two breaks in a row leave an empty span that takes a line's
        // height, and a break at the very end adds no line.
        begin = end + ((s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1);
        if (begin >= s.size()) break;
      }
    }
    for (const Span& line : lines)
      widths.push_back(SpanWidth(font, std::string_view(s).substr(line.begin, line.end - line.begin), tabs));
  }

  int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  int total = static_cast<int>(lines.size()) * lineHeight;
  if (format & DT_CALCRECT) {
    int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    rect.right = rect.left + widest;
    rect.bottom = rect.top + total;
    return total;
  }
  if (!surface || !clip) return total;

  ClipList cut = *clip;
  if (!(format & DT_NOCLIP)) cut.IntersectWith(rect);
  int y = rect.top;
  // The offset goes negative when the rectangle is lower than the line: heights 10 and 16 start
  // the text 3 px above the top.
  if (single && (format & DT_VCENTER)) y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect.bottom - lineHeight;

  for (size_t n = 0; n < lines.size(); ++n, y += lineHeight) {
    const Span& line = lines[n];
    int x = rect.left;
    if (format & DT_CENTER) x = rect.left + (width - widths[n]) / 2;
    else if (format & DT_RIGHT) x = rect.right - widths[n];
    std::string_view body = std::string_view(s).substr(line.begin, line.end - line.begin);
    // The measuring stops count from 0 and these from the line's own left edge, so a tab in a
    // centred line lands where it was measured.
    TabStops here{&tabWidth, 1, x};
    if (tabs) TabbedRun(surface, &cut, font, x, y, body, here, colors);
    else DrawRun(*surface, cut, font, x, y, body, colors);
    for (size_t mark : plain.marks) {
      if (mark < line.begin || mark >= line.end) continue;
      auto hold = font.Lock();
      int at = x + SpanWidth(font, std::string_view(s).substr(line.begin, mark - line.begin), tabs);
      size_t after = mark;
      unsigned code = NextCode(s, after);
      int advance = Step(font, code, at - x, tabs) - (at - x);
      int top = y + font.UnderlineRow();
      FillRect(*surface, cut, Rect{at, top, at + advance, top + font.UnderlineThickness()}, colors.text);
    }
  }
  return total;
}

}  // namespace gdi
