#include "base/text_file.h"

#include "base/paths.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// "ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : %s"
const char kCannotOpen[] =
    "\xCC\xA7\xB2\xD9\x82\xAA\xB5\xB0\xCC\xDF\xDD\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1 : %s";
const char kErrorCaption[] = "Error!";

// The style of an OpenFile call for reading.
constexpr UINT kReadStyle = OF_READ | OF_SHARE_EXCLUSIVE;

void ReportCannotOpen(const char* path) {
  char text[sizeof kCannotOpen + DOS_PATH_SIZE];
  std::snprintf(text, sizeof text, kCannotOpen, path);
  MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

const char kTextFileTemporaries[] = "~kv?????.tmp";

namespace {

// Creates a new temporary file in the folder of `target`, its path into
// `temporary`. The name is taken by an exclusive create, so two writers of one
// target never share a temporary. Returns the handle, or 0.
HFILE CreateTemporaryBeside(const char* target, char* temporary) {
  const char* slash = Cp932FindLastByte(target, '\\');
  size_t folder = slash ? static_cast<size_t>(slash - target) + 1 : (HasDriveLetter(target) ? 2 : 0);
  const size_t nameLength = sizeof "~kv00000.tmp" - 1;
  if (folder + nameLength >= DOS_PATH_SIZE) return 0;
  std::memcpy(temporary, target, folder);
  for (int number = 0; number < 100000; ++number) {
    std::snprintf(temporary + folder, DOS_PATH_SIZE - folder, "~kv%05d.tmp", number);
    HFILE file = HFILE_ERROR;
    unsigned error = _dos_creatnew(temporary, _A_NORMAL, &file);
    if (error == 0 && file != HFILE_ERROR) return file;
    if (error != ERROR_FILE_EXISTS) break;
  }
  temporary[0] = '\0';
  return 0;
}

// True when `path` names something a new file may not replace.
bool IsProtected(const char* path) {
  unsigned attrib = 0;
  return _dos_getfileattr(path, &attrib) == 0 && (attrib & (_A_RDONLY | _A_SUBDIR)) != 0;
}

}  // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() { Abandon(); }

bool TextFile::Open(const char* path, int mode, bool reportErrors) {
  if (handle_ != 0) Close();
  count_ = 0;
  position_ = kBufferFill;
  writeFailed_ = false;
  temporary_[0] = '\0';
  path_[0] = '\0';

  size_t length = path ? std::strlen(path) : 0;
  if (length == 0 || length >= sizeof path_) {
    if (reportErrors) ReportCannotOpen(path ? path : "");
    return false;
  }
  std::memcpy(path_, path, length + 1);

  HFILE file = 0;
  if (mode == MODE_CREATE) {
    // A read-only file or a folder could not be opened for writing either;
    // finding out now keeps the caller from writing a file that cannot land.
    if (!IsProtected(path_)) file = CreateTemporaryBeside(path_, temporary_);
  } else {
    OFSTRUCT info{};
    UINT style = mode == MODE_READ ? kReadStyle : static_cast<UINT>(mode);
    file = OpenFile(path_, &info, style);
    if (file == HFILE_ERROR) file = 0;
  }
  handle_ = file;
  if (handle_ == 0) {
    if (reportErrors) ReportCannotOpen(path_);
    return false;
  }
  return true;
}

bool TextFile::Refill() {
  count_ = 0;
  position_ = 0;
  UINT got = _lread(handle_, data_, kBufferFill);
  if (got == static_cast<UINT>(HFILE_ERROR) || got == 0) return false;
  count_ = static_cast<int>(got);
  return true;
}

int16_t TextFile::ReadLine(char* buffer, int maxLength) {
  int stored = 0;
  bool endOfFile = false;
  if (handle_ == 0) {
    buffer[0] = '\0';
    return -1;
  }
  while (stored < maxLength) {
    if (position_ >= count_ && !Refill()) {
      endOfFile = true;
      break;
    }
    char c = data_[position_];
    if (IsDBCSLeadByte(static_cast<BYTE>(c))) {
      // The character starts the next line rather than being split.
      if (stored >= maxLength - 1) break;
      buffer[stored++] = c;
      ++position_;
      if (position_ >= count_ && !Refill()) break;
      // Only a trail byte makes a character with it: a lead byte before a
      // line end, a NUL or any other byte stands alone, so a broken
      // character never swallows the line end.
      const char pair[3] = {c, data_[position_], '\0'};
      if (IsDBCSTrailByte(pair, 1)) buffer[stored++] = data_[position_++];
      continue;
    }
    ++position_;
    if (c == '\r') continue;
    if (c == '\n') break;
    buffer[stored++] = c;
  }
  buffer[stored] = '\0';
  if (endOfFile && stored == 0) return -1;
  return static_cast<int16_t>(stored);
}

int TextFile::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) {
    va_end(args);
    if (length < 0) writeFailed_ = true;
    return 0;
  }
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  UINT written = Write(text.data(), static_cast<UINT>(length));
  return written == static_cast<UINT>(HFILE_ERROR) ? 0 : static_cast<int>(written);
}

UINT TextFile::Read(void* buffer, UINT count) {
  if (handle_ == 0) return static_cast<UINT>(HFILE_ERROR);
  return _lread(handle_, buffer, count);
}

UINT TextFile::Write(const void* buffer, UINT count) {
  if (handle_ == 0) return static_cast<UINT>(HFILE_ERROR);
  return Track(_lwrite(handle_, buffer, count), count);
}

UINT TextFile::Track(UINT written, UINT wanted) {
  if (written != wanted) writeFailed_ = true;
  return written;
}

bool TextFile::GetTime(DosFileTime* out) const {
  unsigned date = 0, time = 0;
  if (handle_ == 0 || _dos_getftime(handle_, &date, &time) != 0) return false;
  out->date = static_cast<WORD>(date);
  out->time = static_cast<WORD>(time);
  return true;
}

bool TextFile::SetTime(const DosFileTime& in) {
  return handle_ != 0 && _dos_setftime(handle_, in.date, in.time) == 0;
}

bool TextFile::Close() {
  if (handle_ == 0) return false;
  bool ok = _lclose(handle_) == 0;
  handle_ = 0;
  if (temporary_[0] == '\0') return ok;
  ok = ok && !writeFailed_ && MoveFileEx(temporary_, path_, MOVEFILE_REPLACE_EXISTING);
  if (!ok) _dos_delete(temporary_);
  temporary_[0] = '\0';
  return ok;
}

void TextFile::Abandon() {
  if (handle_ != 0) _lclose(handle_);
  handle_ = 0;
  if (temporary_[0] != '\0') _dos_delete(temporary_);
  temporary_[0] = '\0';
}
