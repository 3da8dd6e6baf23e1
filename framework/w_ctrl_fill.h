// Filling list boxes and combo boxes from a list: the source interface,
// a source over a list of strings, and the fill helpers.
#pragma once

#include "win16/win16.h"

#include <cstddef>
#include <string>
#include <vector>

// A list the fill helpers read from the first element to the last: each
// element has a text and a value.
class W_ListSource {
 public:
  // The size of the text buffer the helpers hand in (the text and its NUL).
  static constexpr int kTextSize = 1024;

  virtual ~W_ListSource() = default;
  // Copies the first element's text into `text` (kTextSize bytes, cut at a
  // character boundary) and its value into `value`. FALSE when the list is empty.
  virtual BOOL First(char* text, DWORD* value) = 0;
  // The element after the one delivered last, as First. FALSE past the end.
  virtual BOOL Next(char* text, DWORD* value) = 0;
};

// The strings of a vector (such as a history list's entries, most recent
// first), each valued by its position. The vector must outlive the source.
class W_StringListSource : public W_ListSource {
 public:
  explicit W_StringListSource(const std::vector<std::string>& items) : items_(items) {}
  BOOL First(char* text, DWORD* value) override;
  BOOL Next(char* text, DWORD* value) override;

 private:
  BOOL Deliver(char* text, DWORD* value);

  const std::vector<std::string>& items_;
  size_t next_ = 0;
};

// Empties `listBox`, adds every element of `source` with its value as the
// item data (redrawing switched off meanwhile), repaints it when `redraw` is
// set, and selects the item at `selection`. Returns the number of items added.
int FillListBox(HWND listBox, W_ListSource& source, int selection, BOOL redraw);
// As FillListBox for the list of `comboBox`.
int FillComboBox(HWND comboBox, W_ListSource& source, int selection, BOOL redraw);
