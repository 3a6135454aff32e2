// Any file handed to the container reader: it must answer with a result, never crash or read
// out of bounds, and a file it accepts must survive a rewrite unchanged in meaning.
#include <cstdint>

#include "container/exe_container.h"
#include "fuzz/fuzz_file.h"

// A driver of the program's code from outside it.
using namespace nuvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = WriteFuzzInput(data, size);
    ExeContainer container;
    OpResult result = container.Read(path);
    if (!result.ok || !container.json.IsObject() || container.json.MemberCount() == 0) return 0;

    std::string copy = path + ".copy";
    if (!container.Write(copy).ok) __builtin_trap();
    ExeContainer again;
    if (!again.Read(copy).ok || again.exe_size != container.exe_size ||
        !(again.json == container.json)) {
        __builtin_trap();
    }
    return 0;
}
