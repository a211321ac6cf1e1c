// A thread holds a loaded module's thread-local block that starts 16 bytes
// into a page when the program ends, as the heap sometimes falls in the
// program. The program must end with 0: the leak check at exit runs to its end
// and reports nothing.
//
// tls_at_exit MODULE    exit 0 when it ended cleanly, 2 when no block could be
//                       placed so (the test then proves nothing)
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using BlockFn = unsigned long* (*)();
BlockFn g_block = nullptr;
const std::uintptr_t kPage = 4096;
const std::uintptr_t kBlockSize = sizeof(unsigned long) * 2;

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_done = PTHREAD_COND_INITIALIZER;
int g_result = -1;  // 1: the thread holds such a block, 0: it missed

// Allocations of the block's size come from this thread's cache one after
// another at a fixed stride: allocate until the next one would start 16 bytes
// into a page, then let the dynamic linker take it for the module's block.
void* PlaceBlock(void*) {
    std::vector<void*> kept;
    kept.reserve(20000);
    std::uintptr_t prev = 0;
    bool placed = false;
    for (int i = 0; i < 20000 && !placed; ++i) {
        void* p = std::malloc(kBlockSize);
        kept.push_back(p);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
        const std::intptr_t stride = static_cast<std::intptr_t>(at - prev);
        if (prev != 0 && (stride == 32 || stride == -32) && (at + stride) % kPage == 16) {
            placed = reinterpret_cast<std::uintptr_t>(g_block()) % kPage == 16;
            break;
        }
        prev = at;
    }
    for (void* p : kept) std::free(p);
    pthread_mutex_lock(&g_lock);
    g_result = placed ? 1 : 0;
    pthread_cond_signal(&g_done);
    pthread_mutex_unlock(&g_lock);
    if (!placed) return nullptr;
    for (;;) pause();  // alive, with its block, when the program ends
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tls_at_exit MODULE\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    g_block = module ? reinterpret_cast<BlockFn>(dlsym(module, "kv_module_block")) : nullptr;
    if (!g_block) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    // A thread whose first allocation of that size missed the mark ends; the
    // next one starts with a fresh cache.
    for (int attempt = 0; attempt < 50; ++attempt) {
        pthread_t thread;
        g_result = -1;
        if (pthread_create(&thread, nullptr, PlaceBlock, nullptr) != 0) return 2;
        pthread_mutex_lock(&g_lock);
        while (g_result < 0) pthread_cond_wait(&g_done, &g_lock);
        const int result = g_result;
        pthread_mutex_unlock(&g_lock);
        if (result == 1) {
            pthread_detach(thread);
            std::printf("a block 16 bytes into a page after %d thread(s)\n", attempt + 1);
            return 0;
        }
        pthread_join(thread, nullptr);
    }
    std::fprintf(stderr, "no block could be placed 16 bytes into a page\n");
    return 2;
}
