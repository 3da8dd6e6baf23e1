// The drawing attributes of a context: colours, background mode, text
// alignment and the pen's raster operation.
#include "device.h"

using namespace gdi;

namespace {

// Swaps or reads one field of a context's state, chosen by member pointer, while holding the table
// lock until return. A setter returns the previous value; an unknown context or a rejected value
// yields the caller's failure value and changes nothing. Selecting a palette also moves a
// selection count from the old palette to the new one.
template <typename T, typename Check>
T Exchange(HDC hdc, T DcState::*field, T value, T failure, Check valid) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  if (!dc || !valid(value)) return failure;
  T old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

template <typename T>
T Read(HDC hdc, T DcState::*field, T failure) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  return dc ? dc->state.*field : failure;
}

bool AnyColor(COLORREF) { return true; }

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  // The mask drops the top byte, so 0x02112233 is stored as 0x00112233 and no stored colour can
  // equal CLR_INVALID.
  return Exchange<COLORREF>(hdc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID, AnyColor);
}
COLORREF GetTextColor(HDC hdc) { return Read<COLORREF>(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return Exchange<COLORREF>(hdc, &DcState::bkColor, color & 0xFFFFFF, CLR_INVALID, AnyColor);
}
COLORREF GetBkColor(HDC hdc) { return Read<COLORREF>(hdc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC hdc, int mode) {
  // Zero is neither of the two accepted modes, so as a result it can only mean failure.
  return Exchange<int>(hdc, &DcState::bkMode, mode, 0, [](int m) { return m == TRANSPARENT || m == OPAQUE; });
}
int GetBkMode(HDC hdc) { return Read<int>(hdc, &DcState::bkMode, 0); }
UINT SetTextAlign(HDC hdc, UINT align) {
  return Exchange<UINT>(hdc, &DcState::textAlign, align, 0, [](UINT) { return true; });
}
UINT GetTextAlign(HDC hdc) { return Read<UINT>(hdc, &DcState::textAlign, 0); }
int SetROP2(HDC hdc, int rop) {
  return Exchange<int>(hdc, &DcState::rop2, rop, 0, [](int r) { return r >= R2_BLACK && r <= R2_WHITE; });
}
int GetROP2(HDC hdc) { return Read<int>(hdc, &DcState::rop2, 0); }

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  auto lock = TableLock();
  DcData* dc = FindDc(hdc);
  Object* pal = FindKind(HANDLE_VALUE(palette), Kind::Palette);
  if (!dc || !pal) return nullptr;
  uintptr_t old = dc->state.palette;
  // The new palette is counted before the old one is released, so selecting the same palette again
  // goes from 1 to 2 and back to 1.
  pal->selections++;
  if (Object* o = Find(old)) o->selections--;
  dc->state.palette = HANDLE_VALUE(palette);
  return MAKE_HANDLE(HPALETTE, old);
}

UINT RealizePalette(HDC) { return 0; }
