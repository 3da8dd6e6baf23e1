// The buffered text file every settings, list and cache file is read and
// written with. A file created for writing (mode 2) is written to a temporary
// file beside it and renamed into place by Close, so a half-written file
// never replaces a whole one.
#pragma once

#include "win16/types.h"

#include <cstdint>

// The MS-DOS date and time of a file.
struct DosFileTime {
  WORD date;
  WORD time;
};

// The names of the temporaries files are written through ("~kv00000.tmp"),
// as a find pattern.
extern const char kTextFileTemporaries[];  // "~kv?????.tmp"

class TextFile {
 public:
  // Opening for reading.
  static constexpr int MODE_READ = 1;
  // Creating for writing, through a temporary file renamed on Close.
  static constexpr int MODE_CREATE = 2;

  TextFile();
  // Closes a file left open; a file created for writing is then abandoned
  // (its temporary removed, the old file left whole).
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens `path`: mode 1 reads, mode 2 creates for writing, any other mode is
  // an OpenFile style used as it is. On failure the handle is 0 and, when
  // `reportErrors`, a box names the path. Returns true on success.
  bool Open(const char* path, int mode, bool reportErrors);

  // Reads the next line, without its "\r" and "\n" bytes, into `buffer`
  // (`maxLength` + 1 bytes), never splitting a double-byte character (a lead
  // byte without a trail byte after it is a byte of its own). Returns the
  // bytes stored, or -1 at the end of the file before anything was stored.
  int16_t ReadLine(char* buffer, int maxLength);

  // Formats like printf and writes the result without its NUL. Returns the
  // bytes written.
  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Reads up to `count` bytes; returns the bytes read, or (UINT)HFILE_ERROR.
  UINT Read(void* buffer, UINT count);
  // Writes `count` bytes; returns the bytes written, or (UINT)HFILE_ERROR.
  UINT Write(const void* buffer, UINT count);

  // The MS-DOS date and time of the open file. Returns true on success.
  bool GetTime(DosFileTime* out) const;
  // Sets the MS-DOS date and time of the open file (kept when it is closed).
  // Returns true on success.
  bool SetTime(const DosFileTime& in);

  // Closes the file. A file created for writing replaces its target only when
  // every write went through; otherwise its temporary is removed and the old
  // file stays as it was. Returns true on success; the handle is then 0.
  bool Close();

  // The open handle, 0 when closed or when opening failed.
  HFILE handle() const { return handle_; }

 private:
  static constexpr int kBufferFill = 1024;

  // Fills the read buffer; false at the end of the file.
  bool Refill();
  // Notes the result of one write.
  UINT Track(UINT written, UINT wanted);
  // Closes the handle and removes the temporary of a file created for writing.
  void Abandon();

  HFILE handle_ = 0;               // 0 when closed or when opening failed
  char path_[DOS_PATH_SIZE] = {};  // the file as the caller named it
  char data_[kBufferFill + 2] = {};// read buffer; reads use the first 1024 bytes
  int count_ = 0;                  // bytes currently in the buffer
  int position_ = kBufferFill;     // read position in the buffer
  char temporary_[DOS_PATH_SIZE] = {};  // the temporary being written, mode 2 only
  bool writeFailed_ = false;       // some write came up short
};
