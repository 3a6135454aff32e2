#pragma once

#include <string>
#include <thread>

namespace nuvex {

// Hands a text to whoever opens `path()` through a pipe, from a thread of its own: the pipe is
// a named one of the system (a FIFO on POSIX, \\.\pipe\... on Windows), so a reader that takes
// a path can be given one. The reader must open it exactly once; the destructor waits for the
// text to have been taken.
class PipeFeeder {
  public:
    explicit PipeFeeder(const std::string& text);
    ~PipeFeeder();
    PipeFeeder(const PipeFeeder&) = delete;
    PipeFeeder& operator=(const PipeFeeder&) = delete;

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool ok_ = false;
    void* pipe_ = nullptr;  // the Windows pipe's handle
    std::thread thread_;
};

}  // namespace nuvex
