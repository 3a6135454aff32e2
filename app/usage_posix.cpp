#include "app/usage.h"

namespace nuvex {

// A Linux program has no ".exe", and is started from its folder by a path.
const char kUsageExample[] = "./nuvex merge -f -j my_definition.json -e my-gui";

}  // namespace nuvex
