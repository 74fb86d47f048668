// Second process for the named mutex tests. Usage: mutex_holder MODE NAME
//   try      tries once (500 ms); exit code 0 when it got the mutex, 1 when not
//   hold     takes the mutex, writes "held", keeps it until its input closes
//   abandon  takes the mutex, writes "held", ends without giving it back
#include <windows.h>

#include <cstdio>
#include <string>

#include "named_mutex.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    NamedMutex mutex(argv[2], false, 500);
    if (!mutex.Acquire()) return 1;
    if (mode == "try") return 0;

    std::puts("held");
    std::fflush(stdout);
    if (mode == "abandon") ExitProcess(0);  // skips the destructor: the hold is never given back

    char discard[64];
    while (std::fgets(discard, sizeof discard, stdin)) {
    }
    return 0;
}
