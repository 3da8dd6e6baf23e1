/*
 * Builds a self-extracting program by joining a stub and an archive's members. MakeSelfExtracting
 * checks the archive, the stub and the target name first, then fills a temporary file and commits
 * it under the final name. Once a step of the filling sets `rc`, the remaining steps are skipped,
 * so the first error is the one reported.
 */
#include "unlha/core/sfx.h"

#include "common/archiver_common.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_writer.h"
#include "unlha/core/temp_file.h"
#include "win16/text.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

#ifndef UNLHA_SFX_STUB_NAME
// Must be a string literal, because SfxStubPath joins it to "/" at compile time.
#define UNLHA_SFX_STUB_NAME "UNLHASFX.BIN"
#endif

namespace unlha {

namespace {

std::string& StubOverride() {
  static std::string path;
  return path;
}

const char kMark[] = "LHA's SFX";

}  // namespace

std::string SfxStubPath() {
  if (!StubOverride().empty()) return StubOverride();
  Dl_info info;
  // dladdr finds the loaded object that holds this function, so the stub is sought beside that
  // object.
  if (dladdr(reinterpret_cast<void*>(&SfxStubPath), &info) == 0 || !info.dli_fname) return UNLHA_SFX_STUB_NAME;
  return HostParent(info.dli_fname) + "/" UNLHA_SFX_STUB_NAME;
}

void SetSfxStubPath(const std::string& hostPath) { StubOverride() = hostPath; }

std::string SfxNameOf(const std::string& archiveDos) {
  std::string last = LastComponent(archiveDos);
  std::string head = archiveDos.substr(0, archiveDos.size() - last.size());
  // Only the last component is searched, so "C:\A.B\DATA" becomes "C:\A.B\DATA.exe" and the
  // folder's dot stays.
  const char* dot = Cp932FindLastByte(last.c_str(), '.');
  if (dot) last.resize(static_cast<size_t>(dot - last.c_str()));
  return head + last + ".exe";
}

int MakeSelfExtracting(const std::string& archiveDos, OutputText& out) {
  OpenedArchive a;
  int rc = OpenArchiveFile(archiveDos, a);
  if (rc == 0) rc = ResultOfStatus(a.archive.status);
  if (rc) {
    out.AppendLine(std::string(ResultText(rc)) + ": " + archiveDos);
    return rc;
  }
  lzh::FileSource stub;
  if (!stub.Open(SfxStubPath()) || stub.Size() < 64) {
    out.AppendLine("self-extractor stub missing: " + SfxStubPath());
    return ARC_FILE_NOT_FOUND;
  }
  std::string sfxDos = SfxNameOf(archiveDos), sfxHost;
  struct stat st;
  if (!HostOf(sfxDos, sfxHost)) return ARC_CANNOT_WRITE;
  // lstat also sees a dangling link, which then counts as existing.
  if (lstat(sfxHost.c_str(), &st) == 0) {
    out.AppendLine("exists: " + sfxDos);
    return ARC_CANNOT_WRITE;
  }
  TempFile temp;
  if (!temp.Create(HostParent(sfxHost))) return WriteError(errno);
  rc = AppendBytes(temp, stub, 0, stub.Size());
  // EI_OSABI, EI_ABIVERSION and the padding of the ELF identification: the
  // kernel does not read them for a static program.
  if (rc == 0 && !temp.WriteAt(7, kMark, 9)) rc = WriteError(errno);
  // Bytes before the first header, such as an older stub, are left out.
  if (rc == 0) rc = AppendBytes(temp, a.source, a.archive.firstHeader, a.archive.endOffset - a.archive.firstHeader);
  // A zero byte where the next header would start marks the end of an LZH archive.
  if (rc == 0 && !temp.Write("\0", 1)) rc = WriteError(errno);
  if (rc == 0 && !temp.Commit(sfxHost, -1, 0777, true)) rc = errno == EEXIST ? ARC_CANNOT_WRITE : WriteError(errno);
  out.AppendLine(std::string(rc ? ResultText(rc) : "written") + ": " + sfxDos);
  return rc;
}

}  // namespace unlha
