#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/op_result.h"

namespace nuvex {

// An executable that may carry a GUI definition after its last byte, in a framed block:
//   "JSON", json_size (u32), json_hash (u32, TextHash), compact JSON text, zero padding to a
//   multiple of 8 of the file offset, back_offset (i32, exe_size minus the file length), "JSON".
// The operating system ignores bytes after the image, so a copy with a block still runs.
class ExeContainer {
  public:
    ExeContainer();
    ExeContainer(const ExeContainer&) = delete;
    ExeContainer& operator=(const ExeContainer&) = delete;
    ~ExeContainer();

    // Finds and checks the block of the file at `path` and parses its text into `json`. A file
    // without a block is a success that leaves `json` as it was.
    OpResult Read(const std::string& path);

    // Writes the executable proper of `exe_path` to `new_path`, followed by a block holding
    // `json` when it is an object with members. Needs `exe_size` from a successful Read.
    OpResult Write(const std::string& new_path);

    // Begins the copy of the executable proper for a later Write(new_path) on a thread of its
    // own, so that the caller's work meanwhile (loading the definition) costs no time of its
    // own. Nothing is seen until that Write commits: the copy goes to a temporary file, removed
    // when no Write uses it. A device or FIFO, which would see the bytes at once, is left to
    // Write. Needs `exe_size` from a successful Read.
    void StartCopy(const std::string& new_path);

    std::string exe_path;
    uint32_t exe_size = 0;
    rapidjson::Document json;

  private:
    struct PendingCopy;
    std::unique_ptr<PendingCopy> pending_;
};

}  // namespace nuvex
