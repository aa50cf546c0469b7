// A host without Qt: loads libr08.so and calls DBSyncXE, printing the error
// the call ends with. Used to check what a host without a display gets.
#include "r08.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: r08-plain-host LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto dbSync = reinterpret_cast<decltype(&DBSyncXE)>(dlsym(library, "DBSyncXE"));
    try {
        dbSync(nullptr, nullptr, "SERVER NAME=postgresql://127.0.0.1:1/x\r\n");
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 0;
}
