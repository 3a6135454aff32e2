#include "exec/argument_quoting.h"

namespace nuvex {

// ExecuteCommand gives the line to cmd.exe as it is, and cmd gives the program's part of it to
// the program, which splits it by the C runtime's rules.
OpResult QuoteForInterpreter(const std::string& value, std::string* quoted) {
    return QuoteForCmd(value, quoted);
}

}  // namespace nuvex
