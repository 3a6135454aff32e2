// A child process for the exec tests and benchmark: it does what its arguments say, in order.
// Bytes are given in hexadecimal so they pass any command interpreter unchanged.
//
//   out:HEX           write the bytes to standard output
//   err:HEX           write the bytes to standard error
//   outfill:N:HEX     write N bytes of the pattern, repeated, to standard output
//   errfill:N:HEX     the same to standard error
//   stdin             read standard input to its end, then write "stdin:<count>\n" to stdout
//   waitfile:HEX      wait until the file named by the bytes exists (exit 3 after 60 s)
//   sleep:MS          sleep
//   pidfile:HEX       write this process's id to the file named by the bytes
//   spawn:HEX         start child_writer again with the actions the bytes give, separated by
//                     blanks, on the same standard streams, and go on without waiting for it
//   ignoreterm        ignore SIGTERM (POSIX; nothing on Windows)
//   setsid            leave the process group and session for a session of its own (POSIX;
//                     nothing on Windows)
//   exit:N            exit with N at the end
//   args ...          write every later argument as "[arg]", then "\n"; nothing after is an action
//
// Every write is flushed at once. A watchdog ends the program with 99 after two minutes, so a
// test that went wrong fails instead of hanging.
#include "tests/exec/child_writer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

void Write(FILE* stream, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

// "N:HEX": N bytes of the pattern, written in large blocks as a fast producer would.
void Fill(FILE* stream, const std::string& fill) {
    size_t colon = fill.find(':');
    unsigned long long total = std::stoull(fill.substr(0, colon));
    std::string pattern = FromHex(fill.substr(colon + 1));
    std::string block;
    while (block.size() < 64 * 1024) block += pattern;
    block.resize(64 * 1024 - (64 * 1024) % pattern.size());
    for (unsigned long long left = total; left > 0;) {
        size_t size = left < block.size() ? static_cast<size_t>(left) : block.size();
        std::fwrite(block.data(), 1, size, stream);
        left -= size;
    }
    std::fflush(stream);
}

void ReadStdin() {
    char buffer[4096];
    size_t total = 0;
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) total += n;
    std::printf("stdin:%zu\n", total);
    std::fflush(stdout);
}

bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 6000; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool StartsWith(const std::string& text, const char* prefix, std::string* rest) {
    size_t size = std::strlen(prefix);
    if (text.compare(0, size, prefix) != 0) return false;
    *rest = text.substr(size);
    return true;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The child exits while its watchdog thread may still be starting, and LeakSanitizer then takes
// its own runtime's record of that thread for a leak and reports it on the standard error the
// tests compare. The child stands in for a user's command: nothing it leaks is a finding.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

int main(int argc, char** argv) {
    UseBinaryStdio();
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::minutes(2));
        std::_Exit(99);
    }).detach();

    int code = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], rest;
        if (arg == "args") {
            for (++i; i < argc; ++i) std::printf("[%s]", argv[i]);
            Write(stdout, "\n");
        } else if (arg == "stdin") {
            ReadStdin();
        } else if (StartsWith(arg, "out:", &rest)) {
            Write(stdout, FromHex(rest));
        } else if (StartsWith(arg, "err:", &rest)) {
            Write(stderr, FromHex(rest));
        } else if (StartsWith(arg, "outfill:", &rest)) {
            Fill(stdout, rest);
        } else if (StartsWith(arg, "errfill:", &rest)) {
            Fill(stderr, rest);
        } else if (StartsWith(arg, "waitfile:", &rest)) {
            if (!WaitForFile(FromHex(rest))) return 3;
        } else if (StartsWith(arg, "sleep:", &rest)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        } else if (StartsWith(arg, "pidfile:", &rest)) {
            std::ofstream(FromHex(rest)) << CurrentProcessId();
        } else if (StartsWith(arg, "spawn:", &rest)) {
            if (!StartAgain(Words(FromHex(rest)))) return 4;
        } else if (arg == "ignoreterm") {
            IgnoreTerminationSignal();
        } else if (arg == "setsid") {
            LeaveSession();
        } else if (StartsWith(arg, "exit:", &rest)) {
            code = std::stoi(rest);
        } else {
            std::fprintf(stderr, "child_writer: unknown action %s\n", arg.c_str());
            return 2;
        }
    }
    return code;
}
