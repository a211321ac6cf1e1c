// The main thread holds a loaded module's thread-local block that starts 16
// bytes into a page when the program ends, as the heap sometimes falls in the
// program. The program must end with 0: the leak check at exit runs to its end
// and reports nothing.
//
// tls_at_exit MODULE    exit 0 when it ended cleanly, 2 when no block could be
//                       placed so (the test then proves nothing)
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    void* module = argc == 2 ? dlopen(argv[1], RTLD_NOW) : nullptr;
    auto block = module ? reinterpret_cast<unsigned long* (*)()>(dlsym(module, "kv_module_block")) : nullptr;
    if (!block) {
        std::fprintf(stderr, "usage: tls_at_exit MODULE (%s)\n", dlerror());
        return 2;
    }
    // Allocations of the block's size come from this thread's cache one after
    // another at a fixed stride: allocate until the next one would start 16
    // bytes into a page, then let the dynamic linker take it for the block.
    const std::size_t size = 2 * sizeof(unsigned long);
    std::vector<void*> kept;
    kept.reserve(20000);
    std::uintptr_t prev = 0, at = 0;
    bool placed = false;
    for (int i = 0; i < 20000; ++i, prev = at) {
        kept.push_back(std::malloc(size));
        at = reinterpret_cast<std::uintptr_t>(kept.back());
        if (prev != 0 && (at - prev == 32 || prev - at == 32) && (2 * at - prev) % 4096 == 16) {
            placed = reinterpret_cast<std::uintptr_t>(block()) % 4096 == 16;
            break;
        }
    }
    for (void* p : kept) std::free(p);
    if (!placed) std::fprintf(stderr, "no block could be placed 16 bytes into a page\n");
    return placed ? 0 : 2;
}
