#include "exec/execute.h"

namespace nuvex {

ExecuteResult ExecuteCommand(const std::string& command,
                             const std::function<void()>& while_waiting) {
    return ExecuteCommandWith(kCommandInterpreter, command, while_waiting);
}

ExecuteResult ExecuteCommand(const std::string& command, const ExecuteOptions& options) {
    return ExecuteCommandWith(kCommandInterpreter, command, options);
}

ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const std::function<void()>& while_waiting) {
    ExecuteOptions options;
    // `stop` stays null, so this run gets no group of its own.
    options.while_waiting = while_waiting;
    return ExecuteCommandWith(interpreter, command, options);
}

unsigned CommandSpawnOptions(const ExecuteOptions& options) {
    unsigned spawn = kChildInheritEnv | kChildAsync | kChildSearchPath;
    if (options.combine_output) spawn |= kChildCombineOutput;
    return options.stop ? spawn | kChildOwnGroup : spawn;
}

std::string DefaultAppTarget(const std::string& target) {
    static const std::string kFileScheme = "file:";
    // A target shorter than the scheme, even an empty one, simply differs; "file:/a.html" gives
    // "/a.html".
    if (target.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        return target.substr(kFileScheme.size());
    }
    return target;
}

}  // namespace nuvex
