// The self-extractor: a static program followed by an LZH archive. Run, it
// finds the archive behind its own ELF image and extracts every member into
// the current folder, under the same rules as the library: no path may leave
// the folder, no symbolic link is followed or made, every file is checked
// against its CRC before it gets its name, and existing files are kept.
#include "common/dos_time.h"
#include "unlha/core/temp_file.h"
#include "unlha/format/lzh_archive.h"
#include "unlha/format/lzh_decode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The member path with "/" separators ("\" only where it is a character of
// its own, 0xFF of level-1/2 directories); cut at "|" for a link.
std::string NormalPath(const lzh::Header& h, bool& link) {
  std::string in = h.StoredPath(), out;
  link = false;
  for (size_t i = 0; i < in.size(); ++i) {
    auto c = static_cast<unsigned char>(in[i]);
    if (c == 0xFF || c == '\\') {
      out += '/';
    } else if (IsLead(c) && i + 1 < in.size()) {
      out += in[i];
      out += in[++i];
    } else {
      if (c == '|' && h.IsDirectoryEntry()) link = true;
      out += in[i];
    }
  }
  if (h.hasUnixMode && (h.unixMode & 0170000) == 0120000) link = true;
  return out;
}

bool IsSafe(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() && end != path.size()) return false;
    if (part == "." || part == ".." || part.find(':') != std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

// The host (UTF-8) form of a cp932 path; the bytes as they are when they do not convert.
std::string HostName(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cp932;
  std::string out(cp932.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(cp932.data());
  size_t inLeft = cp932.size(), outLeft = out.size();
  char* o = out.data();
  size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return cp932;
  out.resize(out.size() - outLeft);
  return out;
}

// Makes the folders of `path` (all components with `all`); a link in the way
// is removed first, never followed.
bool MakeFolders(const std::string& path, bool all) {
  size_t pos = 0;
  while (true) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) {
      if (!all || pos >= path.size()) return true;
      slash = path.size();
    }
    std::string dir = path.substr(0, slash);
    struct stat st;
    if (lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) unlink(dir.c_str());
    if (lstat(dir.c_str(), &st) != 0) {
      if (mkdir(dir.c_str(), 0777) != 0) return false;
    } else if (!S_ISDIR(st.st_mode)) {
      return false;
    }
    if (slash >= path.size()) return true;
    pos = slash + 1;
  }
}

}  // namespace

int main() {
  lzh::FileSource self;
  if (!self.Open("/proc/self/exe")) {
    std::fprintf(stderr, "cannot read this program: %s\n", std::strerror(errno));
    return 2;
  }
  lzh::Archive archive;
  lzh::ReadArchive(self, archive);
  if (archive.members.empty()) {
    std::fprintf(stderr, "no archive found behind this program\n");
    return 2;
  }
  int failures = archive.status == lzh::ArchiveStatus::Ok ? 0 : 1;
  for (const lzh::Header& h : archive.members) {
    bool link = false;
    std::string cp932 = NormalPath(h, link);
    std::string path = HostName(cp932);
    if (link) {
      std::printf("symbolic link not extracted: %s\n", path.c_str());
      continue;
    }
    if (!IsSafe(cp932)) {
      std::printf("unsafe path, skipped: %s\n", path.c_str());
      ++failures;
      continue;
    }
    if (h.IsDirectoryEntry()) {
      if (!MakeFolders(path, true)) {
        std::printf("cannot make folder: %s\n", path.c_str());
        ++failures;
      }
      continue;
    }
    struct stat st;
    if (!MakeFolders(path, false)) {
      std::printf("cannot make folder for: %s\n", path.c_str());
      ++failures;
      continue;
    }
    if (lstat(path.c_str(), &st) == 0) {
      std::printf("exists, kept: %s\n", path.c_str());
      continue;
    }
    size_t slash = path.rfind('/');
    unlha::TempFile out;
    if (!out.Create(slash == std::string::npos ? "." : path.substr(0, slash))) {
      std::printf("cannot write: %s\n", path.c_str());
      ++failures;
      continue;
    }
    lzh::DecodeStatus s = lzh::DecodeMember(self, h, [&](const uint8_t* p, size_t n) { return out.Write(p, n); });
    int64_t when = h.hasUnixTime ? static_cast<int64_t>(h.unixTime) : HostTimeFromDosDateTime(h.dosDateTime);
    if (s != lzh::DecodeStatus::Ok || !out.Commit(path, when, (h.attribute & 1) ? 0444 : 0666, true)) {
      std::printf("%s: %s\n", s == lzh::DecodeStatus::Ok ? "cannot write" : "damaged data", path.c_str());
      ++failures;
      continue;
    }
    std::printf("extracted: %s\n", path.c_str());
  }
  return failures ? 1 : 0;
}
