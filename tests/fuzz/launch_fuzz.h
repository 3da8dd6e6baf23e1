// Support for the list file fuzz targets: every text field of a record ends
// inside its buffer, and two lists hold the same records. A list read from
// any bytes, written and read again, must come back as it was: what the
// writer makes, the reader takes unchanged.
#pragma once

#include "launch/list_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

template <size_t N>
inline void CheckField(const char (&field)[N]) {
  if (strnlen(field, N) >= N) std::abort();
}

inline void CheckRecord(const JumpEntry& e) { CheckField(e.path); }

inline void CheckRecord(const LauncherEntry& e) {
  CheckField(e.title);
  CheckField(e.directory);
  CheckField(e.program);
  CheckField(e.options);
}

inline void CheckRecord(const ExtEntry& e) {
  CheckField(e.title);
  CheckField(e.program);
  CheckField(e.options);
  CheckField(e.directory);
}

inline bool Same(const JumpEntry& a, const JumpEntry& b) {
  return std::strcmp(a.path, b.path) == 0 && a.key == b.key;
}

inline bool Same(const LauncherEntry& a, const LauncherEntry& b) {
  return std::strcmp(a.title, b.title) == 0 && std::strcmp(a.directory, b.directory) == 0 &&
         std::strcmp(a.program, b.program) == 0 && std::strcmp(a.options, b.options) == 0 && a.key == b.key &&
         a.flags == b.flags;
}

inline bool Same(const ExtEntry& a, const ExtEntry& b) {
  return std::strcmp(a.title, b.title) == 0 && std::strcmp(a.program, b.program) == 0 &&
         std::strcmp(a.options, b.options) == 0 && std::strcmp(a.directory, b.directory) == 0 && a.flags == b.flags;
}

inline bool Same(const ExtGroup& a, const ExtGroup& b) {
  if (std::strcmp(a.Extension(), b.Extension()) != 0 || a.Count() != b.Count()) return false;
  if (a.ViewPosition() != b.ViewPosition() || a.EditPosition() != b.EditPosition()) return false;
  for (size_t p = 1; p <= a.Count(); ++p)
    if (!Same(a.At(p), b.At(p))) return false;
  return true;
}

inline void CheckRecord(const ExtGroup& g) {
  if (strnlen(g.Extension(), 31) > 30) std::abort();
  for (size_t p = 1; p <= g.Count(); ++p) CheckRecord(g.At(p));
}

// Aborts unless every record of `list` is sound.
template <class List>
void CheckList(const List& list) {
  for (size_t p = 1; p <= list.Count(); ++p) CheckRecord(list.At(p));
}

// A field as C text with its odd bytes escaped, for the report of a mismatch.
inline void PrintField(const char* name, const char* text) {
  std::fprintf(stderr, " %s=\"", name);
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c >= 0x20 && *c < 0x7F && *c != '\\' && *c != '"') std::fputc(*c, stderr);
    else std::fprintf(stderr, "\\x%02X", *c);
  }
  std::fputc('"', stderr);
}

inline void PrintRecord(const JumpEntry& e) {
  std::fprintf(stderr, "  key=0x%02X", static_cast<unsigned char>(e.key));
  PrintField("path", e.path);
  std::fputc('\n', stderr);
}

inline void PrintRecord(const LauncherEntry& e) {
  std::fprintf(stderr, "  key=0x%02X flags=%u", static_cast<unsigned char>(e.key), e.flags);
  PrintField("title", e.title);
  PrintField("directory", e.directory);
  PrintField("program", e.program);
  PrintField("options", e.options);
  std::fputc('\n', stderr);
}

inline void PrintRecord(const ExtEntry& e) {
  std::fprintf(stderr, "    flags=%08X", e.flags);
  PrintField("title", e.title);
  PrintField("program", e.program);
  PrintField("options", e.options);
  PrintField("directory", e.directory);
  std::fputc('\n', stderr);
}

inline void PrintRecord(const ExtGroup& g) {
  std::fprintf(stderr, "  view=%zu edit=%zu", g.ViewPosition(), g.EditPosition());
  PrintField("extension", g.Extension());
  std::fputc('\n', stderr);
  for (size_t p = 1; p <= g.Count(); ++p) PrintRecord(g.At(p));
}

template <class List>
void PrintList(const char* what, const List& list) {
  std::fprintf(stderr, "%s: %zu records\n", what, list.Count());
  for (size_t p = 1; p <= list.Count(); ++p) PrintRecord(list.At(p));
}

// Aborts, showing both lists, unless `a` and `b` hold the same records in
// the same order.
template <class List>
void CheckSameLists(const List& a, const List& b) {
  bool same = a.Count() == b.Count();
  for (size_t p = 1; same && p <= a.Count(); ++p) same = Same(a.At(p), b.At(p));
  if (same) return;
  PrintList("read", a);
  PrintList("written and read again", b);
  std::abort();
}
