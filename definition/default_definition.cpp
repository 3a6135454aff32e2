/*
 * Holds the fallback as constant JSON text, with the derived command keys spelled out.
 */
#include "definition/default_definition.h"

namespace nuvex {

const char kDefaultDefinition[] =
    R"({"gui":[{"label":"Default GUI","command":"dir","command_str":"dir","command_splitted":["dir"],)"
    R"("button":"run 'dir'","components":[],"command_ids":[]}]})";

}  // namespace nuvex
