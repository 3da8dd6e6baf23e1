/*
 * Gives a test a unique host folder that appears as a DOS drive, and undoes the mapping and the
 * folder when the object goes. The constructor makes the folder, resets the DOS state and maps the
 * drive; the destructor works in reverse, so the letter is released before its folder disappears.
 * The file helpers all build on hostPath() and use host streams and std::filesystem. The literal
 * converter shares no state with the drive.
 */
#include "support/sandbox.h"

#include "support/temp_folder.h"

#include "win16/host.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

SandboxDrive::SandboxDrive(char letter, const std::string& parent) : letter_(letter) {
  // mkdtemp overwrites the six X characters in place, so afterwards `pattern` holds the real
  // folder name.
  std::string pattern = (parent.empty() ? TempRoot() : parent) + "/kovra-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  host_ = pattern;
  HostResetDosState();
  if (!HostMapDrive(letter_, host_, DriveKind::Fixed, "SANDBOX")) {
    // No destructor runs for an object whose constructor throws.
    RemoveTree(host_);
    throw std::runtime_error("cannot map the sandbox drive");
  }
}

SandboxDrive::~SandboxDrive() {
  HostMapDrive(letter_, "", DriveKind::None);
  HostResetDosState();
  RemoveTree(host_);
}

std::string SandboxDrive::hostPath(const std::string& relative) const {
  return relative.empty() ? host_ : host_ + "/" + relative;
}

std::string SandboxDrive::dos(const std::string& relative) const {
  return std::string(1, letter_) + ":\\" + relative;
}

void SandboxDrive::writeFile(const std::string& relative, const std::string& content) const {
  std::ofstream out(hostPath(relative), std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write fixture " + relative);
}

void SandboxDrive::makeDir(const std::string& relative) const { fs::create_directories(hostPath(relative)); }

// Looks at the entry itself, so a dangling link still counts as existing; a lookup error yields
// false.
bool SandboxDrive::exists(const std::string& relative) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(hostPath(relative), ignored));
}

std::string SandboxDrive::readFile(const std::string& relative) const {
  std::ifstream in(hostPath(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string sj(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == (iconv_t)-1) throw std::runtime_error("no CP932 converter");
  // Twice the input plus four leaves ample room: a three-byte UTF-8 kanji needs only two bytes in
  // cp932.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (r == (size_t)-1) throw std::runtime_error("literal has no cp932 form: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}
