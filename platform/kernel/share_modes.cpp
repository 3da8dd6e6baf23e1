// Share modes of open files, held with flock so that they work between the
// opens of one process and across processes alike.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/kernel.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kernel {
namespace {

// Several instances reload the same file at one moment; under Windows 3.1's
// cooperative scheduling that never collided, so a refused open waits for the
// other side's short read or write to end before it gives up.
constexpr auto kShareWait = std::chrono::milliseconds(2000);
constexpr auto kRetryPause = std::chrono::milliseconds(20);

}  // namespace

unsigned AcquireShareLock(int fd, unsigned share) {
  int operation;
  switch (share) {
    case OF_SHARE_COMPAT:
    case OF_SHARE_DENY_NONE:
      return 0;
    case OF_SHARE_EXCLUSIVE:
      operation = LOCK_EX;
      break;
    case OF_SHARE_DENY_WRITE:
    case OF_SHARE_DENY_READ:
      operation = LOCK_SH;
      break;
    default:
      return ERROR_INVALID_ACCESS;
  }
  auto deadline = std::chrono::steady_clock::now() + kShareWait;
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    // A file system that keeps no locks cannot hold a share mode; the open
    // still succeeds, as on a DOS machine without SHARE loaded.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return 0;
    if (errno != EWOULDBLOCK) return dos::ErrorFromErrno(errno);
    if (std::chrono::steady_clock::now() >= deadline) return ERROR_SHARING_VIOLATION;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace kernel
