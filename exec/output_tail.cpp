#include "exec/output_tail.h"

namespace nuvex {

void AppendOutputTail(std::string& text, const char* chunk, size_t count, size_t limit) {
    text.append(chunk, count);
    if (text.size() > 2 * limit) text.erase(0, text.size() - limit);
}

}  // namespace nuvex
