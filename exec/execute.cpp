#include "exec/execute.h"

namespace nuvex {

ExecuteResult ExecuteCommand(const std::string& command,
                             const std::function<void()>& while_waiting) {
    return ExecuteCommandWith(kCommandInterpreter, command, while_waiting);
}

std::string DefaultAppTarget(const std::string& target) {
    static const std::string kFileScheme = "file:";
    if (target.compare(0, kFileScheme.size(), kFileScheme) == 0) {
        return target.substr(kFileScheme.size());
    }
    return target;
}

}  // namespace nuvex
