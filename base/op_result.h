#pragma once

#include <string>

namespace nuvex {

// The result of file, container, command and check operations. Checks receive the caller's
// record and may only clear `ok` and replace `msg`, so the last failure's message survives.
struct OpResult {
    bool ok = true;
    std::string msg;

    static OpResult Failure(std::string message) { return OpResult{false, std::move(message)}; }
};

}  // namespace nuvex
