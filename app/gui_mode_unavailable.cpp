#include <cstdio>

#include "app/console.h"
#include "app/entry.h"

namespace nuvex {

// A build without a GUI kit backend is the console tool alone, and says so instead of
// pretending to open anything.
int RunGuiMode() {
    EnableVirtualTerminalOutput();
    std::fputs("Error: This build has no window yet; run it with a command, for example: help\n",
               stderr);
    return 1;
}

}  // namespace nuvex
