// Helpers of the UNLHA tests: fixture files, a small JSON reader for the
// manifests, running the peer tools (no shell), comparing folder trees, and
// the entry points of the built UNLHA.DLL.
#pragma once

#include "support/archiver_dll.h"
#include "support/peer_programs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lhatest {

namespace fs = std::filesystem;

// Gives the tests their common ground: fixture bytes, parsed manifests, the output of outside
// tools, folder snapshots and the archiver library itself. Files travel as whole byte strings, so
// a snapshot from TreeOf can be compared with ==. LoadJson hands a file's text to a recursive
// parser, and RunTool forks a program and collects what it prints. Dll() loads the library at its
// first call and hands out that same object afterwards, so the tests and ListThroughDll share one
// set of function pointers. Check ok() before calling through them.
inline std::string TestData(const std::string& relative) { return std::string(KOVRA_TESTDATA) + "/" + relative; }

// A file that cannot be opened gives an empty string, the same result as an empty file.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folder must exist already: ofstream creates or truncates the file but makes no folders.
inline void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// Two digits make one byte, and an odd last digit is dropped: "1F8" gives the single byte 0x1F.
inline std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// All tests read and write DOS times as the fixtures were made: Japan time.
inline void UseJapanTime() {
  // The last argument replaces a zone set outside, and tzset makes the C time functions take it
  // up. Tools started later inherit it too.
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
}

// ---- A small JSON reader (objects, arrays, strings, numbers, literals) ----
struct Json {
  // Tells which one of the value fields below is filled; the others keep their defaults.
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  // Kept in file order. Lookups scan from the front, so the first of two equal keys wins.
  std::vector<std::pair<std::string, Json>> fields;

  // An absent key gives one shared Null value instead of an exception, so j["a"]["b"] works even
  // without "a". The reference points into this object and must not outlive it.
  const Json& operator[](const std::string& key) const {
    static const Json none;
    for (const auto& f : fields)
      if (f.first == key) return f.second;
    return none;
  }
  // Tells an absent key from one whose value is null, which operator[] cannot.
  bool Has(const std::string& key) const {
    for (const auto& f : fields)
      if (f.first == key) return true;
    return false;
  }
};

// Recursive descent over one shared cursor, i_. The input has to be well-formed: separators are
// stepped over, not checked.
class JsonParser {
 public:
  explicit JsonParser(const std::string& text) : s_(text) {}
  // Reads the value at the cursor and leaves the cursor just behind it, which is what the nested
  // calls for fields and items rely on.
  Json Parse() {
    Skip();
    Json v;
    char c = s_[i_];
    if (c == '{') {
      v.kind = Json::Object;
      ++i_;
      Skip();
      // The empty object is handled here because the loop below expects a key first.
      if (s_[i_] == '}') { ++i_; return v; }
      for (;;) {
        Skip();
        std::string key = ParseString();
        Skip();
        ++i_;  // ':'
        v.fields.emplace_back(key, Parse());
        Skip();
        // Steps over the separator in either case: '}' ends the object, a comma leads to the next
        // field.
        if (s_[i_++] == '}') return v;
      }
    }
    if (c == '[') {
      v.kind = Json::Array;
      ++i_;
      Skip();
      if (s_[i_] == ']') { ++i_; return v; }
      for (;;) {
        v.items.push_back(Parse());
        Skip();
        if (s_[i_++] == ']') return v;
      }
    }
    if (c == '"') {
      v.kind = Json::String;
      v.text = ParseString();
      return v;
    }
    // The literals come before the number branch because stod throws on such words.
    if (s_.compare(i_, 4, "true") == 0) { i_ += 4; v.kind = Json::Bool; v.boolean = true; return v; }
    if (s_.compare(i_, 5, "false") == 0) { i_ += 5; v.kind = Json::Bool; return v; }
    if (s_.compare(i_, 4, "null") == 0) { i_ += 4; return v; }
    size_t used = 0;
    v.kind = Json::Number;
    // The short window saves copying the rest of the text for each number. stod reports how many
    // characters it took: "12," moves the cursor by 2.
    v.number = std::stod(s_.substr(i_, 40), &used);
    i_ += used;
    return v;
  }

 private:
  void Skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Called with the cursor on the opening quote; returns with it behind the closing one.
  std::string ParseString() {
    std::string out;
    ++i_;
    while (s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') { out += c; continue; }
      char e = s_[i_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          // Four hex digits become one to three UTF-8 bytes: 8868 gives E8 A1 A8.
          unsigned cp = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
          i_ += 4;
          if (cp < 0x80) out += static_cast<char>(cp);
          else if (cp < 0x800) { out += static_cast<char>(0xC0 | cp >> 6); out += static_cast<char>(0x80 | (cp & 63)); }
          else { out += static_cast<char>(0xE0 | cp >> 12); out += static_cast<char>(0x80 | ((cp >> 6) & 63)); out += static_cast<char>(0x80 | (cp & 63)); }
          break;
        }
        // Covers the escaped quote, backslash and slash, which stand for themselves.
        default: out += e;
      }
    }
    ++i_;
    return out;
  }
  // A reference, not a copy: the caller's string must live as long as the parser.
  const std::string& s_;
  size_t i_ = 0;
};

inline Json LoadJson(const std::string& path) {
  std::string text = ReadFile(path);
  return JsonParser(text).Parse();
}

// ---- Peer tools -----------------------------------------------------------

// Runs `argv` in folder `cwd` with stdin closed; returns the exit status
// (-1 when it could not run) and its stdout+stderr in `output`.
inline int RunTool(const std::vector<std::string>& argv, const std::string& cwd, std::string* output = nullptr,
                   const std::vector<std::string>& env = {}) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Both streams share one pipe, so messages and errors arrive in the order they were written.
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    // After the fork the child can report only by its exit status: 126 for a folder it cannot
    // enter, 127 for a program it cannot start. _exit leaves the parent's copied stdio buffers and
    // exit handlers alone.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    // putenv keeps the pointer itself; the strings in env stay alive until execvp replaces the
    // process.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent has to drop its own write end, or the read loop would never see the end of the
  // output.
  close(pipefd[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  // Waiting comes after reading: a child that fills the pipe blocks until someone drains it, so
  // the other order could hang.
  waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The jlha peer with cp932 names (its own command line tool needs the JVM option).
inline std::vector<std::string> JlhaCommand() { return {"jlha"}; }

// ---- Trees ----------------------------------------------------------------
// Every regular file and folder below `root` (relative paths, folders with a
// trailing "/") with the file contents.
inline std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  // With the error code overload, a root that cannot be opened gives the end iterator and so an
  // empty map, not an exception.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).string();
    // Links are tested first because is_directory follows them and would report a link to a folder
    // as a folder.
    if (it->is_symlink()) out[rel] = "<link>";
    else if (it->is_directory()) out[rel + "/"] = "";
    else out[rel] = ReadFile(it->path().string());
  }
  return out;
}

// A fresh temporary folder, removed with its contents when it goes.
struct TempDir {
  // Must stay above path, which is initialised from it.
  TempFolder folder{"unlha-test"};
  const std::string& path = folder.path();
};

// ---- The built library ----------------------------------------------------
struct UnlhaDll : LoadedLibrary {
  ArchiverCommand* Unlha = nullptr;
  ArchiverGetVersion* GetVersion = nullptr;
  ArchiverGetRunning* GetRunning = nullptr;
  ArchiverSetBackGroundMode* SetBackGroundMode = nullptr;
  ArchiverGetBackGroundMode* GetBackGroundMode = nullptr;
  ArchiverCheckArchive* CheckArchive = nullptr;
  ArchiverConfigDialog* ConfigDialog = nullptr;
  ArchiverOpenArchive* OpenArchive = nullptr;
  ArchiverFindFirst* FindFirst = nullptr;
  ArchiverFindNext* FindNext = nullptr;
  ArchiverCloseArchive* CloseArchive = nullptr;
  ArchiverSetRenamePromptForTests* SetRenamePrompt = nullptr;

  // When loading failed, the pointers stay null and ok() turns false.
  UnlhaDll() : LoadedLibrary(UNLHA_DLL_PATH) {
    if (!handle) return;
    Bind(Unlha, "Unlha");
    Bind(GetVersion, "UnlhaGetVersion");
    Bind(GetRunning, "UnlhaGetRunning");
    Bind(SetBackGroundMode, "UnlhaSetBackGroundMode");
    Bind(GetBackGroundMode, "UnlhaGetBackGroundMode");
    Bind(CheckArchive, "UnlhaCheckArchive");
    Bind(ConfigDialog, "UnlhaConfigDialog");
    Bind(OpenArchive, "UnlhaOpenArchive");
    Bind(FindFirst, "UnlhaFindFirst");
    Bind(FindNext, "UnlhaFindNext");
    Bind(CloseArchive, "UnlhaCloseArchive");
    Bind(SetRenamePrompt, "UnlhaSetRenamePromptForTests");
  }
  bool ok() const { return handle && Unlha && CheckArchive && OpenArchive && SetRenamePrompt; }

  // Runs a command; the output text in `out`.
  int Run(const std::string& command, std::string* out = nullptr) { return RunArchiverCommand(Unlha, command, out); }
};

inline UnlhaDll& Dll() {
  static UnlhaDll dll;
  return dll;
}

// One member record as read back.
using Record = MemberRecordFields;

// Every member of an archive through Open/FindFirst/FindNext/Close.
inline std::vector<Record> ListThroughDll(const std::string& dosPath, bool* opened = nullptr) {
  std::vector<Record> out;
  void* h = Dll().OpenArchive(nullptr, dosPath.c_str(), 0x800202);
  if (opened) *opened = h != nullptr;
  // An archive that does not open and an empty one both give an empty list; `opened` tells them
  // apart.
  if (!h) return out;
  ArchiverMember record;
  // The filler makes a field the library leaves unwritten show up as odd data instead of a
  // plausible zero.
  std::memset(&record, 0xCC, sizeof record);
  // Zero means a record was delivered. Any other result ends the list, whether it is the end or an
  // error.
  for (int rc = Dll().FindFirst(h, "*.*", &record); rc == 0; rc = Dll().FindNext(h, &record))
    out.push_back(ParseMemberRecord(record));
  Dll().CloseArchive(h);
  return out;
}

}  // namespace lhatest
