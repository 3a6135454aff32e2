/*
 * Feeds a text through a FIFO: the constructor creates it and starts a thread that blocks until a
 * reader opens the path, and the destructor joins that thread before it removes the name.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/base/pipe_feeder.h"

namespace nuvex {

PipeFeeder::PipeFeeder(const std::string& text) {
    static int count = 0;
    path_ = "/tmp/nuvex-pipe-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    ::unlink(path_.c_str());
    ok_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (!ok_) return;
    thread_ = std::thread([this, text] {
        int fd = ::open(path_.c_str(), O_WRONLY);  // waits for the reader
        if (fd < 0) return;
        // A write may take only part of the text, so `at` advances by what was taken.
        for (size_t at = 0; at < text.size();) {
            ssize_t written = ::write(fd, text.data() + at, text.size() - at);
            if (written <= 0) break;
            at += static_cast<size_t>(written);
        }
        ::close(fd);
    });
}

PipeFeeder::~PipeFeeder() {
    if (thread_.joinable()) thread_.join();
    if (ok_) ::unlink(path_.c_str());
}

}  // namespace nuvex
