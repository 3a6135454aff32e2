#pragma once

#include <string>

#include "base/op_result.h"

namespace nuvex {

// A value that must reach the command as exactly one argument, byte for byte, quoted for the
// interpreter that ExecuteCommand hands the whole line to. Both rules build on both platforms so
// that each can be checked anywhere; QuoteForInterpreter is the rule of this build.

// For /bin/sh: the value between single quotes, each ' written as '\'' (close, an escaped quote,
// open again). Inside single quotes no character is special, a line feed included, so every
// value can be carried; an empty one gives ''.
std::string QuoteForShell(const std::string& value);

// For `cmd.exe /v:off /s /c "<line>"` and the program it starts, which splits its command line
// by the C runtime's rules. The value is first quoted for the C runtime (a quote as \", the
// backslashes before a quote doubled); then:
//   - a value without ", % or ! stays in plain double quotes, inside which cmd sees nothing
//     special (& | < > ( ) ^ and blanks are literal there), so a path with blanks also works as
//     the program's name;
//   - any other value is given to cmd with a caret before each of " & | < > ( ) ^ % !, so cmd
//     never enters its own quoted state and takes each of them literally. Every % of the value
//     is moved outside the runtime's quotes and followed by a quote ("a"%"b" for a%b): the text
//     after a % then starts with a quote (and a caret), so it names no variable, whether cmd
//     expands variables before it takes the carets away (Windows) or after (Wine).
// A line feed ends cmd's command and a carriage return is dropped by it, so a value holding
// either is refused: the result fails with a message naming the character, and `quoted` is
// left as it was.
OpResult QuoteForCmd(const std::string& value, std::string* quoted);

// The rule of this build's interpreter: QuoteForCmd on Windows, QuoteForShell elsewhere (chosen
// by CMake, in argument_quoting_<platform>.cpp).
OpResult QuoteForInterpreter(const std::string& value, std::string* quoted);

}  // namespace nuvex
