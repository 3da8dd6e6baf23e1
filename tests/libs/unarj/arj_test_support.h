// Test support for UNARJ.DLL: its entry points through dlopen, the shared
// fixtures, and a writer of small stored ARJ archives.
#pragma once

#include "common/crc.h"
#include "common/dos_time.h"
#include "support/archiver_dll.h"
#include "support/host_files.h"
#include "support/sandbox.h"
#include "win16/types.h"

#include <cstdint>
#include <string>

// Loads the library under test and binds its exports to typed pointers, so tests can call them
// without linking to it. If loading fails the pointers stay null, so callers must check the handle
// before the first call. ArjFixture gives paths to ready-made archives, while ArjBuilder composes
// archives in memory: construction writes the main header, Add appends a header block and then its
// data, and Finish returns the bytes with an end mark.
struct UnarjDll : LoadedLibrary {
  ArchiverCommand* Unarj = nullptr;
  ArchiverGetVersion* UnarjGetVersion = nullptr;
  ArchiverGetRunning* UnarjGetRunning = nullptr;
  ArchiverSetBackGroundMode* UnarjSetBackGroundMode = nullptr;
  ArchiverGetBackGroundMode* UnarjGetBackGroundMode = nullptr;
  ArchiverCheckArchive* UnarjCheckArchive = nullptr;
  ArchiverConfigDialog* UnarjConfigDialog = nullptr;
  ArchiverOpenArchive* UnarjOpenArchive = nullptr;
  ArchiverFindFirst* UnarjFindFirst = nullptr;
  ArchiverFindNext* UnarjFindNext = nullptr;
  ArchiverCloseArchive* UnarjCloseArchive = nullptr;

  UnarjDll() : LoadedLibrary(UNARJ_DLL_PATH) {
    if (!handle) return;
    Bind(Unarj, "Unarj");
    Bind(UnarjGetVersion, "UnarjGetVersion");
    Bind(UnarjGetRunning, "UnarjGetRunning");
    Bind(UnarjSetBackGroundMode, "UnarjSetBackGroundMode");
    Bind(UnarjGetBackGroundMode, "UnarjGetBackGroundMode");
    Bind(UnarjCheckArchive, "UnarjCheckArchive");
    Bind(UnarjConfigDialog, "UnarjConfigDialog");
    Bind(UnarjOpenArchive, "UnarjOpenArchive");
    Bind(UnarjFindFirst, "UnarjFindFirst");
    Bind(UnarjFindNext, "UnarjFindNext");
    Bind(UnarjCloseArchive, "UnarjCloseArchive");
  }

  int Run(const std::string& command, std::string* text = nullptr) { return RunArchiverCommand(Unarj, command, text); }
};

inline std::string ArjFixture(const std::string& name) { return std::string(KOVRA_TESTDATA) + "/arj/" + name; }

// Writes small ARJ archives with stored members (host MS-DOS), for names and
// cases no real tool writes.
class ArjBuilder {
 public:
  // The main header (type 2) has to stand before the members, so it is written on construction.
  ArjBuilder() { Block(Header(2, 0, 0, 0, 0, 0, 0, "TEST.ARJ")); }

  // Adds a stored member (file type 0, or 3 for a folder).
  ArjBuilder& Add(const std::string& name, const std::string& data, uint32_t dosDateTime = 0x28210000,
                  uint8_t fileType = 0, uint16_t attributes = 0x20) {
    // Stored data is not compressed, so packed and original size are the same number: "boot" gives
    // 4 and 4. This CRC covers the data; Block adds another for the header.
    std::string h = Header(fileType, dosDateTime, static_cast<uint32_t>(data.size()),
                           static_cast<uint32_t>(data.size()), Crc32(data.data(), data.size()), attributes, 0, name);
    Block(h);
    bytes_ += data;
    return *this;
  }

  // The explicit length keeps the two zero bytes, at which a plain C string would end. A block of
  // size 0 ends the archive. The builder itself is unchanged.
  std::string Finish() const { return bytes_ + std::string("\x60\xEA\x00\x00", 4); }

 private:
  static void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  static void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  static std::string Header(uint8_t type, uint32_t time, uint32_t packed, uint32_t original, uint32_t crc,
                            uint16_t mode, uint8_t method, const std::string& name) {
    std::string h;
    // Counts the fixed bytes up to the name: 8 single bytes, four 32-bit values, two 16-bit values
    // and 2 zero bytes make 30.
    h += static_cast<char>(30);
    h += static_cast<char>(11);
    h += static_cast<char>(1);
    h += static_cast<char>(0);  // host MS-DOS
    h += static_cast<char>(0);  // flags
    h += static_cast<char>(method);
    h += static_cast<char>(type);
    h += static_cast<char>(0);
    Put32(h, time);
    Put32(h, packed);
    Put32(h, original);
    Put32(h, crc);
    Put16(h, 0);
    Put16(h, mode);
    h += std::string(2, '\0');
    h += name;
    h += '\0';
    h += '\0';  // comment
    return h;
  }
  // The size field and the CRC cover the header alone, not the mark or the data. "TEST.ARJ" gives
  // 30 + 8 + 2 end bytes = 40, written as 28 00.
  void Block(const std::string& header) {
    bytes_ += "\x60\xEA";
    Put16(bytes_, static_cast<uint16_t>(header.size()));
    bytes_ += header;
    Put32(bytes_, Crc32(header.data(), header.size()));
    Put16(bytes_, 0);
  }

  std::string bytes_;
};
