// A tiny shared library for the LoadLibrary tests: two C entry points looked
// up by name, as the program looks up an archiver library's.
#include <cstdint>

extern "C" int KovraTestAdd(int a, int b) { return a + b; }

extern "C" intptr_t KovraTestAnswer() { return 42; }
