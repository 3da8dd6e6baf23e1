// Basic Windows 3.1 types, handles and packing macros.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma GCC visibility push(default)

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;

// WPARAM holds at least 16 bits; LPARAM is pointer-sized so that messages
// carrying pointers work on a 64-bit host. MAKELONG, LOWORD and HIWORD act on
// its low 32 bits exactly as on Windows 3.1.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are small numbers, as on Windows 3.1, carried in opaque pointer types
// so that NULL and type checks work. Window handles fit in 16 bits.
#define WIN16_DECLARE_HANDLE(name) \
  struct name##__ { int unused; };  \
  typedef struct name##__* name
WIN16_DECLARE_HANDLE(HWND);
WIN16_DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
WIN16_DECLARE_HANDLE(HDC);
WIN16_DECLARE_HANDLE(HMENU);
WIN16_DECLARE_HANDLE(HICON);
WIN16_DECLARE_HANDLE(HACCEL);
typedef HICON HCURSOR;
// GDI objects share one handle space; each kind has its own type.
typedef void* HGDIOBJ;
WIN16_DECLARE_HANDLE(HPEN);
WIN16_DECLARE_HANDLE(HBRUSH);
WIN16_DECLARE_HANDLE(HFONT);
WIN16_DECLARE_HANDLE(HBITMAP);
WIN16_DECLARE_HANDLE(HRGN);
WIN16_DECLARE_HANDLE(HPALETTE);
typedef void* HANDLE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;

// A handle value as a number, and a number as a handle.
#define HANDLE_VALUE(h) ((uintptr_t)(h))
#define MAKE_HANDLE(type, v) ((type)(uintptr_t)(v))

typedef int HFILE;
#define HFILE_ERROR ((HFILE)-1)

// A generic entry point: cast it to the real function type before calling.
typedef void (*FARPROC)(void);

#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | ((DWORD)((WORD)(hi))) << 16))
#define LOWORD(l) ((WORD)((DWORD)(uintptr_t)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(uintptr_t)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))

// Colours are 0x00BBGGRR.
typedef DWORD COLORREF;
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))

// Geometry, in 16-bit Windows units held as int.
struct POINT {
  int x;
  int y;
};
struct SIZE {
  int cx;
  int cy;
};
struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;

// Buffer sizes of the program's strings: paths hold at most 303 bytes,
// single names at most 261, each plus the terminating NUL.
#define DOS_PATH_SIZE 304
#define DOS_NAME_SIZE 262

#pragma GCC visibility pop
