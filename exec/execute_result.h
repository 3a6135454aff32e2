#pragma once

#include <cstdint>
#include <string>

namespace nuvex {

// How a command's run ended.
enum class CommandEnd {
    Exited,       // the command ended by itself; exit_code is its code
    StartFailed,  // it could not be started (err_msg: kStartFailureText)
    JoinFailed,   // its end could not be read (err_msg: kJoinFailureText)
    Stopped,      // the caller stopped it (see ExecuteOptions::stop)
};

// What running a command or opening a target gives back to the window.
struct ExecuteResult {
    // The child's exit code; -1 when it could not be started or its code could not be read.
    int32_t exit_code = -1;
    // The end of the child's standard error, or the text of a start or join failure.
    std::string err_msg;
    // The last line of the child's standard output.
    std::string last_line;
    CommandEnd end = CommandEnd::Exited;
};

extern const char* const kStartFailureText;  // "Failed to create a subprocess.\n"
extern const char* const kJoinFailureText;   // "Failed to join a subprocess.\n"

// The last line of captured output. One trailing line feed and then one trailing carriage return
// are dropped first, so a text ending in "\r\n" gives the line before it and one ending in two
// line feeds gives an empty line. Only the line feed separates lines.
std::string LastLine(const std::string& text);

// The result of a child that could not be started: -1 and kStartFailureText.
ExecuteResult StartFailureResult();

}  // namespace nuvex
