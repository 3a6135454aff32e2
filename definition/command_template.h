#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "base/op_result.h"
#include "definition/component_schema.h"
#include "definition/id_index.h"

namespace nuvex {

// The codes of "command_ids" that are not component indexes.
inline constexpr int kCommandPercent = -1;  // "%%": a literal percent sign
inline constexpr int kCommandCwd = -2;      // "%__CWD__%": the working directory
inline constexpr int kCommandHome = -3;     // "%__HOME__%": the user's home folder

// Parses the entry's "command" template (already a string) into "command_splitted" (the fixed
// pieces, always written), "command_ids" (what fills each gap) and "command_str" (the display
// form), the last two only on success. `ids` holds one id per component, empty where a component
// has no id or does not exist on this platform; every component already carries "type_int".
void ParseCommand(OpResult& result, rapidjson::Value& entry, const std::vector<std::string>& ids,
                  rapidjson::Document::AllocatorType& allocator);

// The same with an index already built over the ids and the components' "type_int" codes, as
// the entry check has them at hand.
void ParseCommand(OpResult& result, rapidjson::Value& entry, const IdIndex& index,
                  const std::vector<ComponentType>& types,
                  rapidjson::Document::AllocatorType& allocator);

}  // namespace nuvex
