// KRCLIB.DLL: a library whose only content is its resources (rclib.rc), and
// an entry point to show it is loaded.
extern "C" int KrcLibVersion() { return 1; }
