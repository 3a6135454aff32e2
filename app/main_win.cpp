#include <clocale>
#include <string>
#include <vector>

#include "app/entry.h"
#include "libs/env/ruvo_env.h"

int wmain(int argc, wchar_t** argv) {
    std::setlocale(LC_CTYPE, "");
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        char* arg = ruvoUTF16toUTF8(argv[i]);
        args.emplace_back(arg ? arg : "");
        ruvoFree(arg);
    }
    return NuvexMain(args);
}
