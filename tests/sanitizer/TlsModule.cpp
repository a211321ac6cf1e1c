// A module loaded at run time with thread-local data of its own: its block is
// allocated per thread, on the thread's first access, by the dynamic linker.
extern "C" {
__thread unsigned long kv_module_words[2];

unsigned long* kv_module_block() { return kv_module_words; }
}
