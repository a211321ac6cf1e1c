// Linked into each program of ours in a sanitizer build: the options it starts
// with, set (and explained) in the top CMakeLists.txt. Options given in
// ASAN_OPTIONS still come on top of them.
extern "C" const char* __asan_default_options() { return KV_ASAN_DEFAULTS; }
