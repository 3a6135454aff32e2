#include "exec/argument_quoting.h"

namespace nuvex {

// ExecuteCommand gives the whole line to /bin/sh -c.
OpResult QuoteForInterpreter(const std::string& value, std::string* quoted) {
    *quoted = QuoteForShell(value);
    return OpResult{};
}

}  // namespace nuvex
