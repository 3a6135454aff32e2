#pragma once

#include <cstddef>
#include <string>

namespace nuvex {

// Captured output keeps only its end, so a command that writes without limit costs bounded memory.
// The chunk's `count` bytes are kept whole, a NUL among them too: output is bytes, and a NUL
// must not cut off the lines that follow it. When the text grows past twice `limit`, it is cut
// back to its last `limit` bytes: it never holds more than 2 * limit bytes after an append, and
// at least `limit` once it has been cut.
void AppendOutputTail(std::string& text, const char* chunk, size_t count, size_t limit);

}  // namespace nuvex
