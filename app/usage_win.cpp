/*
 * Supplies the Windows example line that UsageText() appends.
 */
#include "app/usage.h"

namespace nuvex {

// Without the header's extern declaration this const would be local to its file.
const char kUsageExample[] = "Nuvex merge -f -j my_definition.json -e MyGUI.exe";

}  // namespace nuvex
