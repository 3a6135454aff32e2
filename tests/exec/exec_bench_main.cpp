// Whole-process benchmark of ExecuteCommand, run by bench/exec_bench.py:
//
//   exec_bench capture BYTES   a child writes BYTES to standard output through the capture
//   exec_bench null BYTES      the same child with its output sent to the null device
//   exec_bench pipe BYTES      the same child piped into `cat` that drops it: the floor of any
//                              reader on the other end of a pipe (POSIX shells only)
//   exec_bench wait MS         a child sleeps; prints this process's CPU and wall seconds
//
// The first two print the seconds ExecuteCommand took on standard error; the script times the
// whole processes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exec/execute.h"
#include "tests/exec/exec_test_support.h"

// A driver of the program's code from outside it.
using namespace nuvex;

namespace nuvex {

namespace {

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::string WriterFill(const char* bytes) {
    return WriterCommand({std::string("outfill:") + bytes + ":" +
                          Hex("The quick brown fox jumps over the lazy dog 0123456789.\n")});
}

}  // namespace

}  // namespace nuvex

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: exec_bench capture|null|pipe BYTES | wait MS\n");
        return 2;
    }
    std::string mode = argv[1];
    std::string command;
    if (mode == "capture") command = WriterFill(argv[2]);
    if (mode == "null") command = WriterFill(argv[2]) + " > " + NullDevice();
    if (mode == "pipe") command = WriterFill(argv[2]) + " | cat > " + NullDevice();
    if (mode == "wait") command = WriterCommand({std::string("sleep:") + argv[2]});
    if (command.empty()) return 2;

    double cpu_before = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    ExecuteResult result = ExecuteCommand(command);
    double wall = Seconds(std::chrono::steady_clock::now() - start);
    double cpu = ProcessCpuSeconds() - cpu_before;
    if (result.exit_code != 0 || !result.err_msg.empty()) {
        std::fprintf(stderr, "exec_bench: the child failed (%d): %s\n", result.exit_code,
                     result.err_msg.c_str());
        return 1;
    }
    if (mode == "wait") {
        std::printf("cpu %.6f wall %.6f\n", cpu, wall);
    } else {
        std::fprintf(stderr, "call %.6f\n", wall);
    }
    return 0;
}
