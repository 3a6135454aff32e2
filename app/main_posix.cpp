#include <signal.h>

#include <clocale>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/standard_streams.h"
#include "exec/program_end.h"

// Arguments arrive as UTF-8 bytes already.
int main(int argc, char** argv) {
    // First, before any thread starts: the ending signals are blocked in every thread.
    nuvex::EndCommandsWithProgram();
    nuvex::OpenStandardStreams();
    std::setlocale(LC_CTYPE, "");
    // A write to a closed pipe (the log read by `head`) or past the file-size limit is a failed
    // write for the writer to handle: the log drops what it cannot write and goes on, a file
    // write reports its failure. Neither may end the program. Whatever the program starts gets
    // the default actions back (exec/process_spawn_posix.h).
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    return nuvex::NuvexMain(std::vector<std::string>(argv, argv + argc));
}
