// Disk figures with a time bound: the host is asked on a worker thread,
// which may stay blocked as long as a dead mount keeps it; the caller waits
// at most its bound. One question per folder is out at a time, so a dead
// mount holds one thread, however often it is asked.
#include "dos/dos_internal.h"

#include "win16/dos_timed.h"
#include "win16/host.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

struct Question {
  bool answered = false;
  unsigned error = 0;
  diskfree_t figures{};
};

struct Questions {
  std::mutex lock;
  std::condition_variable answered;
  // The question out for each host folder.
  std::map<std::string, std::shared_ptr<Question>> out;
  std::function<void(const std::string&)> probe;
};

Questions& All() {
  static auto* all = new Questions;  // outlives the workers
  return *all;
}

// What the host says of `folder`, on the worker thread.
void Ask(const std::string& folder, Question* answer) {
  std::function<void(const std::string&)> probe;
  {
    std::lock_guard<std::mutex> guard(All().lock);
    probe = All().probe;
  }
  if (probe) probe(folder);
  struct stat info;
  struct statvfs figures;
  unsigned error = 0;
  diskfree_t out{};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = ERROR_NOT_READY;
  } else if (statvfs(folder.c_str(), &figures) != 0) {
    error = dos::ErrorFromErrno(errno, true);
  } else {
    // Clusters are the file system's fragments in 512-byte sectors, as
    // _dos_getdiskfree counts them.
    unsigned long fragment = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
    unsigned sectors = fragment / 512 > 0 ? static_cast<unsigned>(fragment / 512) : 1;
    unsigned __int128 cluster = static_cast<unsigned __int128>(sectors) * 512;
    out.bytes_per_sector = 512;
    out.sectors_per_cluster = sectors;
    out.total_clusters = static_cast<uint64_t>(static_cast<unsigned __int128>(figures.f_blocks) * fragment / cluster);
    out.avail_clusters = static_cast<uint64_t>(static_cast<unsigned __int128>(figures.f_bavail) * fragment / cluster);
  }
  std::lock_guard<std::mutex> guard(All().lock);
  answer->error = error;
  answer->figures = out;
  answer->answered = true;
  All().answered.notify_all();
}

}  // namespace

unsigned _dos_getdiskfree_within(unsigned drive, diskfree_t* info, unsigned ms) {
  int d = drive == 0 ? dos::CurrentDrive() : static_cast<int>(drive) - 1;
  const dos::Drive* mapped = dos::DriveAt(d);
  if (!mapped) return ERROR_INVALID_DRIVE;
  const std::string folder = mapped->folder;
  Questions& all = All();
  std::unique_lock<std::mutex> guard(all.lock);
  std::shared_ptr<Question>& slot = all.out[folder];
  if (slot && !slot->answered) {
    // Still out from an earlier call that gave up: waiting again would only
    // hold this caller up as long on a folder that does not answer.
    return ERROR_SEM_TIMEOUT;
  }
  if (!slot) {
    slot = std::make_shared<Question>();
    std::thread([folder, question = slot] { Ask(folder, question.get()); }).detach();
  }
  std::shared_ptr<Question> question = slot;
  if (!all.answered.wait_for(guard, std::chrono::milliseconds(ms), [&] { return question->answered; })) {
    return ERROR_SEM_TIMEOUT;
  }
  // Taken: the next call asks afresh.
  all.out.erase(folder);
  if (question->error == 0 && info) *info = question->figures;
  return question->error;
}

void HostSetDiskFiguresProbe(std::function<void(const std::string& hostFolder)> probe) {
  std::lock_guard<std::mutex> guard(All().lock);
  All().probe = std::move(probe);
}
