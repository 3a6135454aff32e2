/*
 * Builds the action words for child_writer, waits for pid files, and captures the program's
 * standard output. A capture's thread gathers the redirected output into text shared under a mutex
 * and wakes WaitFor after each piece; Stop ends that thread and returns the text.
 */
#include "tests/exec/exec_test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace nuvex {

namespace fs = std::filesystem;

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, so a byte of 128 or more cannot give a negative index; a newline, 10, becomes
    // "0a".
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string Out(const std::string& bytes) { return "out:" + Hex(bytes); }
std::string Err(const std::string& bytes) { return "err:" + Hex(bytes); }

unsigned long WaitForPidFile(const std::string& path, std::chrono::seconds timeout) {
    const auto give_up = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        unsigned long pid = 0;
        std::ifstream(path) >> pid;
        // A file that is absent or still empty leaves pid at 0 and is tried again until the time
        // is up.
        if (pid != 0 || std::chrono::steady_clock::now() >= give_up) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string PidFile(const std::string& path) { return "pidfile:" + Hex(path); }

std::string Spawn(const std::vector<std::string>& actions) {
    std::string words;
    for (const std::string& action : actions) words += (words.empty() ? "" : " ") + action;
    // Hex hides the spaces between the actions, so a nested list stays one word.
    return "spawn:" + Hex(words);
}

StdoutCapture::StdoutCapture() : redirect_(RedirectStdout()) {
    reader_ = std::thread([this] {
        char buffer[4096];
        for (size_t count; (count = redirect_->Read(buffer, sizeof buffer)) > 0;) {
            std::lock_guard<std::mutex> lock(mutex_);
            text_.append(buffer, count);
            changed_.notify_all();
        }
    });
}

StdoutCapture::~StdoutCapture() { Stop(); }

std::string StdoutCapture::Stop() {
    if (reader_.joinable()) {
        // Flushed before Restore, so buffered text still goes to the pipe; join comes last because
        // the reader runs until Read returns 0.
        std::fflush(stdout);
        redirect_->Restore();
        reader_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
    return text_;
}

bool StdoutCapture::WaitFor(const std::string& text, std::chrono::seconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, timeout,
                      [&] { return stopped_ || text_.find(text) != std::string::npos; });
    // Searched again because the wait also ends on a timeout or a stop.
    return text_.find(text) != std::string::npos;
}

}  // namespace nuvex
