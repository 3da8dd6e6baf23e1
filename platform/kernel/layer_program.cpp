// Telling a program of this window system from a host program: it is an ELF
// executable that needs the layer's own shared library. Such a program reads
// its command line as a Windows program does, with DOS paths; a host program
// gets host paths.
#include "kernel/kernel_internal.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace kernel {
namespace {

constexpr char kLayerLibrary[] = "libwin16.so";

bool ReadAt(int fd, off_t offset, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t got = pread(fd, static_cast<char*>(buffer) + done, size - done, offset + static_cast<off_t>(done));
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// True when the dynamic section of the ELF file behind `fd` names the
// layer's library among the libraries it needs. Every offset and size is
// checked against the file's size, so a damaged file only answers false.
bool NeedsLayerLibrary(int fd, off_t fileSize) {
  Elf64_Ehdr header;
  if (!ReadAt(fd, 0, &header, sizeof header)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return false;
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shnum > 4096) return false;
  off_t tableEnd = static_cast<off_t>(header.e_shoff) + static_cast<off_t>(header.e_shnum) * header.e_shentsize;
  if (header.e_shoff == 0 || tableEnd > fileSize) return false;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(fd, static_cast<off_t>(header.e_shoff), sections.data(), sections.size() * sizeof(Elf64_Shdr))) return false;
  for (const Elf64_Shdr& dynamic : sections) {
    if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[dynamic.sh_link];
    if (dynamic.sh_offset + dynamic.sh_size > static_cast<uint64_t>(fileSize) ||
        strings.sh_offset + strings.sh_size > static_cast<uint64_t>(fileSize) || dynamic.sh_size > (1u << 20) ||
        strings.sh_size > (1u << 20)) {
      return false;
    }
    std::vector<Elf64_Dyn> entries(dynamic.sh_size / sizeof(Elf64_Dyn));
    std::string names(strings.sh_size, '\0');
    if (!ReadAt(fd, static_cast<off_t>(dynamic.sh_offset), entries.data(), entries.size() * sizeof(Elf64_Dyn)) ||
        !ReadAt(fd, static_cast<off_t>(strings.sh_offset), names.data(), names.size())) {
      return false;
    }
    for (const Elf64_Dyn& entry : entries) {
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= names.size()) continue;
      const char* name = names.c_str() + entry.d_un.d_val;
      if (std::strncmp(name, kLayerLibrary, sizeof kLayerLibrary - 1) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool IsLayerProgram(const std::string& hostPath) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  off_t size = lseek(fd, 0, SEEK_END);
  bool layer = size > 0 && NeedsLayerLibrary(fd, size);
  close(fd);
  return layer;
}

}  // namespace kernel
