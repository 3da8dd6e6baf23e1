// Feeds arbitrary bytes as a ZIP to the listing's own reader of the central
// directory (through an in-memory file, so nothing is written to a disk):
// it either takes the archive or leaves it to the full reader, and what it
// takes formats into listing lines.
#include "unzip/central_directory.h"
#include "unzip/zip_listing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = memfd_create("zip", MFD_CLOEXEC);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  std::vector<ZipMember> members;
  if (written == size && ReadCentralDirectory("/proc/self/fd/" + std::to_string(fd), members)) {
    std::string text = ZipListing(members);
    if (text.empty()) __builtin_trap();
  } else if (!members.empty()) {
    __builtin_trap();  // a refusal leaves no members behind
  }
  close(fd);
  return 0;
}
