// Test support: a fresh host folder mapped to a drive letter, and cp932
// literals written in UTF-8.
#pragma once

#include <string>

// A new empty host folder in `parent` (the temporary folder when empty),
// mapped to drive `letter` with the DOS state reset, removed with everything
// in it when the sandbox goes out of scope.
class SandboxDrive {
 public:
  explicit SandboxDrive(char letter = 'T', const std::string& parent = "");
  ~SandboxDrive();
  SandboxDrive(const SandboxDrive&) = delete;
  SandboxDrive& operator=(const SandboxDrive&) = delete;

  char letter() const { return letter_; }
  // The host folder behind the drive.
  const std::string& host() const { return host_; }
  // The host path of `relative` (UTF-8, "/"-separated) inside the sandbox.
  std::string hostPath(const std::string& relative) const;
  // The DOS path of `relative` (cp932, "\"-separated): "T:\" + relative.
  std::string dos(const std::string& relative = "") const;

  // Host-side fixtures, bypassing the layer.
  void writeFile(const std::string& relative, const std::string& content = "") const;
  void makeDir(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  std::string readFile(const std::string& relative) const;

 private:
  char letter_;
  std::string host_;
};

// The cp932 bytes of a UTF-8 literal, converted with the host's iconv (not the
// layer's converter, so tests of the converter stay independent of it).
std::string sj(const std::string& utf8);
