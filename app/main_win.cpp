#include <clocale>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/standard_streams.h"
#include "exec/program_end.h"
#include "libs/env/ruvo_text.h"

int wmain(int argc, wchar_t** argv) {
    nuvex::EndCommandsWithProgram();
    nuvex::OpenStandardStreams();
    std::setlocale(LC_CTYPE, "");
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(nuvex::TakeRuvo(ruvoUTF16toUTF8(argv[i])).value_or(""));
    }
    return nuvex::NuvexMain(args);
}
