// A file system that never answers: mounts a FUSE connection over the
// folder named on the command line and then reads none of its requests, so
// every question about the folder waits, as on a network mount whose server
// is gone. Prints "mounted" once in place; ends (and the waiting questions
// fail) when killed.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const int fd = open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    std::perror("/dev/fuse");
    return 1;
  }
  const std::string options = "fd=" + std::to_string(fd) + ",rootmode=40000,user_id=0,group_id=0";
  if (mount("kovra-dead", argv[1], "fuse.kovra-dead", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    std::perror("mount");
    return 1;
  }
  std::printf("mounted\n");
  std::fflush(stdout);
  for (;;) pause();
}
