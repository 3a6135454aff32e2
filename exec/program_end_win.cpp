#include "exec/program_end.h"

namespace nuvex {

// Each run's job ends its processes once the program's handle of it closes (see the header).
void EndCommandsWithProgram() {}

}  // namespace nuvex
