// _dos_findfirstex: leaving out the dot entries, folders only, no stored
// attributes, and a name test on the files, each against what a plain find
// answers for every kind of entry, with and without extended attributes.
#include "support/sandbox.h"

#include "win16/dos.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>

namespace {

struct Result {
  unsigned attrib;
  uint64_t size;
  WORD date;
  WORD time;
  bool operator==(const Result& o) const {
    return attrib == o.attrib && size == o.size && date == o.date && time == o.time;
  }
};
using Results = std::map<std::string, Result>;

std::ostream& operator<<(std::ostream& out, const Results& results) {
  for (const auto& [name, r] : results) out << name << "=" << std::hex << r.attrib << std::dec << "/" << r.size << " ";
  return out;
}

// Every result of an enumeration; `asked` collects the names given to the test.
struct Asked {
  std::map<std::string, int> names;
  bool accept = true;
};
bool Test(const char* name, void* context) {
  auto* asked = static_cast<Asked*>(context);
  ++asked->names[name];
  return asked->accept;
}
Results FindEx(const std::string& pattern, unsigned attrib, unsigned options, Asked* asked = nullptr) {
  Results out;
  find_t f{};
  for (unsigned r = _dos_findfirstex(pattern.c_str(), attrib, options, asked ? Test : nullptr, asked, &f); r == 0;
       r = _dos_findnext(&f))
    out[f.name] = {f.attrib, f.size, f.wr_date, f.wr_time};
  return out;
}
Results Find(const std::string& pattern, unsigned attrib) {
  Results out;
  find_t f{};
  for (unsigned r = _dos_findfirst(pattern.c_str(), attrib, &f); r == 0; r = _dos_findnext(&f))
    out[f.name] = {f.attrib, f.size, f.wr_date, f.wr_time};
  return out;
}

// One entry of every kind, in SUB of `drive`, with the attribute bytes a plain
// find gives them where stored attributes are kept and where they are not.
struct Kind {
  const char* name;
  unsigned kept;     // with extended attributes
  unsigned without;  // without them, or with _FIND_NOSTORED
};
const Kind kKinds[] = {
    {"PLAIN.TXT", 0, 0},
    {"BIG.DAT", 0, 0},
    {"FOLDER", _A_SUBDIR, _A_SUBDIR},
    {".dotfile", _A_HIDDEN, _A_HIDDEN},
    {".dotdir", _A_SUBDIR | _A_HIDDEN, _A_SUBDIR | _A_HIDDEN},
    {"HIDDEN.TXT", _A_HIDDEN, 0},
    {"SYSTEM.SYS", _A_SYSTEM | _A_ARCH, 0},
    {"HIDDIR", _A_SUBDIR | _A_HIDDEN, _A_SUBDIR},
    {"FILELINK", 0, 0},
    {"DIRLINK", _A_SUBDIR | _A_HIDDEN | _A_LINK, _A_SUBDIR | _A_LINK},
    {"DANGLING", _A_LINK, _A_LINK},
    {"FIFO", _A_SYSTEM, _A_SYSTEM},
};

void MakeKinds(const SandboxDrive& drive) {
  drive.makeDir("SUB");
  drive.writeFile("SUB/PLAIN.TXT");
  drive.writeFile("SUB/BIG.DAT", std::string(1000, 'x'));
  drive.makeDir("SUB/FOLDER");
  drive.writeFile("SUB/.dotfile");
  drive.makeDir("SUB/.dotdir");
  drive.writeFile("SUB/HIDDEN.TXT");
  drive.writeFile("SUB/SYSTEM.SYS");
  drive.makeDir("SUB/HIDDIR");
  ASSERT_EQ(symlink("BIG.DAT", drive.hostPath("SUB/FILELINK").c_str()), 0);
  ASSERT_EQ(symlink("HIDDIR", drive.hostPath("SUB/DIRLINK").c_str()), 0);
  ASSERT_EQ(symlink("MISSING", drive.hostPath("SUB/DANGLING").c_str()), 0);
  ASSERT_EQ(mkfifo(drive.hostPath("SUB/FIFO").c_str(), 0644), 0);
  ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\HIDDEN.TXT").c_str(), _A_HIDDEN), 0u);
  ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\SYSTEM.SYS").c_str(), _A_SYSTEM | _A_ARCH), 0u);
  ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\HIDDIR").c_str(), _A_HIDDEN), 0u);
}

// Checks every option against the plain find on `drive`, whose file system
// keeps stored attributes or not (`kept`).
void CheckOptions(const SandboxDrive& drive, bool kept) {
  const std::string all = drive.dos("SUB\\*.*");
  const Results plain = Find(all, 0x3F);
  ASSERT_EQ(plain.size(), std::size(kKinds) + 2) << plain;
  for (const Kind& kind : kKinds) {
    ASSERT_TRUE(plain.count(kind.name)) << kind.name;
    EXPECT_EQ(plain.at(kind.name).attrib, kept ? kind.kept : kind.without) << kind.name;
  }
  EXPECT_EQ(plain.at("BIG.DAT").size, 1000u);
  EXPECT_EQ(plain.at("FILELINK").size, 1000u);

  // No options: the plain find, whatever the mask.
  for (unsigned mask : {0x00u, 0x10u, 0x16u, 0x3Fu}) EXPECT_EQ(FindEx(all, mask, 0), Find(all, mask)) << mask;

  Results noDots = plain;
  noDots.erase(".");
  noDots.erase("..");
  EXPECT_EQ(FindEx(all, 0x3F, _FIND_NODOTS), noDots);

  Results folders;
  for (const auto& [name, r] : plain)
    if (r.attrib & _A_SUBDIR) folders[name] = r;
  EXPECT_EQ(FindEx(all, 0x3F, _FIND_DIRSONLY), folders);
  // The mask still narrows: hidden folders need their bit.
  Results shownFolders;
  for (const auto& [name, r] : folders)
    if (!(r.attrib & _A_HIDDEN)) shownFolders[name] = r;
  EXPECT_EQ(FindEx(all, _A_SUBDIR, _FIND_DIRSONLY), shownFolders);

  Results unstored = plain;
  for (const Kind& kind : kKinds) unstored[kind.name].attrib = kind.without;
  EXPECT_EQ(FindEx(all, 0x3F, _FIND_NOSTORED), unstored);
  // A single name looked up gives the same answer.
  for (const char* name : {"HIDDIR", "SYSTEM.SYS", "DIRLINK", ".dotfile"})
    EXPECT_EQ(FindEx(drive.dos(std::string("SUB\\") + name), 0x3F, _FIND_NOSTORED).at(name), unstored.at(name))
        << name;

  // A test that refuses every name leaves the folders alone; an accepting one
  // changes nothing. It is asked about every entry that is not a folder, once.
  Asked refusing;
  refusing.accept = false;
  EXPECT_EQ(FindEx(all, 0x3F, 0, &refusing), folders);
  for (const auto& [name, r] : plain) {
    bool folder = (r.attrib & _A_SUBDIR) != 0;
    EXPECT_EQ(refusing.names.count(name), folder ? 0u : 1u) << name;
  }
  Asked accepting;
  EXPECT_EQ(FindEx(all, 0x3F, 0, &accepting), plain);
  // Only the names the pattern lets through are asked about.
  Asked txt;
  txt.accept = false;
  EXPECT_TRUE(FindEx(drive.dos("SUB\\*.TXT"), 0x3F, _FIND_NODOTS, &txt).empty());
  EXPECT_EQ(txt.names, (std::map<std::string, int>{{"HIDDEN.TXT", 1}, {"PLAIN.TXT", 1}}));
  // A folder-only find asks nothing.
  Asked none;
  none.accept = false;
  EXPECT_EQ(FindEx(all, 0x3F, _FIND_DIRSONLY, &none), folders);
  EXPECT_TRUE(none.names.empty());
  // Looked up by name, a refused file is not found; a folder is.
  EXPECT_TRUE(FindEx(drive.dos("SUB\\PLAIN.TXT"), 0x3F, 0, &refusing).empty());
  EXPECT_EQ(FindEx(drive.dos("SUB\\FOLDER"), 0x3F, _FIND_DIRSONLY).size(), 1u);
  EXPECT_TRUE(FindEx(drive.dos("SUB\\PLAIN.TXT"), 0x3F, _FIND_DIRSONLY).empty());
  EXPECT_TRUE(FindEx(drive.dos("SUB\\.."), 0x3F, _FIND_NODOTS).empty());
}

TEST(FindOptions, EachOptionAnswersAsThePlainFindForEveryKindOfEntry) {
  SandboxDrive drive('T');
  MakeKinds(drive);
  char probe[] = "user.probe";
  if (setxattr(drive.hostPath("SUB/PLAIN.TXT").c_str(), probe, "1", 1, 0) != 0)
    GTEST_SKIP() << "the sandbox's file system keeps no user extended attributes";
  removexattr(drive.hostPath("SUB/PLAIN.TXT").c_str(), probe);
  CheckOptions(drive, true);
}

// Where a system call filter refuses the reading of attributes through the
// folder's descriptor (a sandbox that does not know the call), they are read
// by path: the stored bits never go missing.
TEST(FindOptions, StoredBitsAreReadByPathWhereTheFolderDescriptorCallIsFiltered) {
#if defined(__x86_64__)
  SandboxDrive drive('T');
  MakeKinds(drive);
  if (setxattr(drive.hostPath("SUB/PLAIN.TXT").c_str(), "user.probe", "1", 1, 0) != 0)
    GTEST_SKIP() << "the sandbox's file system keeps no user extended attributes";
  const Results expected = Find(drive.dos("SUB\\*.*"), 0x3F);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // getxattrat (464) answers EPERM, as a filter that predates it does.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 464, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0)
      _exit(2);
    _exit(FindEx(drive.dos("SUB\\*.*"), 0x3F, 0) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no system call filter can be set here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
#else
  GTEST_SKIP() << "the filter is written for x86-64";
#endif
}

// A file system of its own without extended attributes (ramfs), where this
// process may mount one.
class NoXattrFolder {
 public:
  NoXattrFolder() {
    const char* tmp = getenv("TMPDIR");
    path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/kovra-find-ramfs-XXXXXX";
    if (!mkdtemp(path_.data())) {
      path_.clear();
      return;
    }
    mounted_ = mount("ramfs", path_.c_str(), "ramfs", 0, nullptr) == 0;
  }
  ~NoXattrFolder() {
    if (path_.empty()) return;
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    rmdir(path_.c_str());
  }
  bool ready() const { return mounted_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(FindOptions, WithoutExtendedAttributesOnlyDotsHideAndEveryOptionStillAgrees) {
  NoXattrFolder folder;
  if (!folder.ready()) GTEST_SKIP() << "no ramfs can be mounted here";
  {
    SandboxDrive drive('T', folder.path());
    errno = 0;
    ASSERT_NE(setxattr(drive.host().c_str(), "user.probe", "1", 1, 0), 0);
    ASSERT_EQ(errno, ENOTSUP);
    MakeKinds(drive);
    CheckOptions(drive, false);
  }
}

}  // namespace
