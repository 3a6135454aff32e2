/*
 * Hashes the label into a fallback id, so equal labels get equal ids.
 */
#include "components/component_id.h"

#include "base/text_hash.h"

namespace nuvex {

std::string GeneratedId(std::string_view label) { return "_" + std::to_string(TextHash(label)); }

}  // namespace nuvex
