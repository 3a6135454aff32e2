// Stands in for the window in the tests of a command's end with the program that ran it: it makes
// the commands end with it as the program's main does, runs the child_writer actions it is given as
// a command that can be stopped (with a process group or job of its own, as the window runs
// every command), then writes "ended <exit code>" to the file and waits two minutes, so a test
// can end it while the command runs or after.
//
//   tree_holder FILE ACTION...
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "exec/execute.h"
#include "exec/program_end.h"
#include "tests/exec/exec_test_support.h"

int main(int argc, char** argv) {
    nuvex::EndCommandsWithProgram();
    if (argc < 2) return 2;
    std::vector<std::string> actions(argv + 2, argv + argc);
    std::atomic<bool> stop{false};
    nuvex::ExecuteOptions options;
    options.stop = &stop;
    nuvex::ExecuteResult result = nuvex::ExecuteCommand(nuvex::WriterCommand(actions), options);
    std::ofstream(argv[1]) << "ended " << result.exit_code << "\n";
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return 0;
}
