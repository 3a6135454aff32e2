// Programs on a POSIX system write UTF-8 (or what their locale says, which the view cannot
// know): the bytes go on as they are, and what is not valid UTF-8 shows as U+FFFD in the view.
#include "output/child_text.h"

namespace nuvex {

bool ChildOutputMayBeInACodePage() { return false; }

std::string ChildCodePageToUtf8(const char* bytes, size_t size) { return std::string(bytes, size); }

}  // namespace nuvex
