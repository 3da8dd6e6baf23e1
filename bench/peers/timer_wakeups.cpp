// The least a program with a clock does: wakes every 200 ms, as the
// information pane's timer does, and does nothing else. Runs until killed.
#include <poll.h>

int main() {
  for (;;) poll(nullptr, 0, 200);
}
