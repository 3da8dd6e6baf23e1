// Test support for UNZIP.DLL: the DLL's entry points through dlopen, the
// shared fixtures, and host-side file facts.
#pragma once

#include "common/dos_time.h"
#include "support/sandbox.h"
#include "win16/types.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct UnzipDll {
  using Main = int (*)(LPCSTR, LPSTR, DWORD);
  using GetWord = WORD (*)();
  using GetBool = BOOL (*)();
  using SetBool = BOOL (*)(BOOL);
  using Check = BOOL (*)(LPCSTR, int);
  using Config = BOOL (*)(HWND, LPSTR, int);

  void* handle = nullptr;
  Main UnZip = nullptr;
  GetWord UnZipGetVersion = nullptr;
  GetBool UnZipGetRunning = nullptr;
  SetBool UnZipSetBackGroundMode = nullptr;
  GetBool UnZipGetBackGroundMode = nullptr;
  Check UnZipCheckArchive = nullptr;
  Config UnZipConfigDialog = nullptr;

  UnzipDll() {
    handle = dlopen(UNZIP_DLL_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    UnZip = reinterpret_cast<Main>(dlsym(handle, "UnZip"));
    UnZipGetVersion = reinterpret_cast<GetWord>(dlsym(handle, "UnZipGetVersion"));
    UnZipGetRunning = reinterpret_cast<GetBool>(dlsym(handle, "UnZipGetRunning"));
    UnZipSetBackGroundMode = reinterpret_cast<SetBool>(dlsym(handle, "UnZipSetBackGroundMode"));
    UnZipGetBackGroundMode = reinterpret_cast<GetBool>(dlsym(handle, "UnZipGetBackGroundMode"));
    UnZipCheckArchive = reinterpret_cast<Check>(dlsym(handle, "UnZipCheckArchive"));
    UnZipConfigDialog = reinterpret_cast<Config>(dlsym(handle, "UnZipConfigDialog"));
  }
  ~UnzipDll() {
    if (handle) dlclose(handle);
  }

  // Runs a command with a buffer of `size` bytes; the text goes to `text`.
  int Run(const std::string& command, std::string* text = nullptr, size_t size = 65536) {
    std::string buffer(size, '\0');
    int result = UnZip(command.c_str(), buffer.data(), static_cast<DWORD>(size));
    if (text) *text = buffer.c_str();
    return result;
  }
};

inline std::string ZipFixture(const std::string& name) { return std::string(KOVRA_TESTDATA) + "/zip/" + name; }

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteHostFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// Copies a fixture into the sandbox (writable, so the test may remove it).
inline void CopyFixture(const SandboxDrive& drive, const std::string& fixture, const std::string& as) {
  drive.writeFile(as, ReadHostFile(ZipFixture(fixture)));
}

// The DOS date (high word) and time of a host file's modification time.
inline uint32_t HostDosDateTime(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 0;
  return DosDateTimeFromHost(st.st_mtime);
}

// Every path below `folder`, relative, "/"-separated, folders with a trailing "/".
inline std::vector<std::string> TreeOf(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string rel = std::filesystem::relative(it->path(), folder).string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    paths.push_back(rel);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
