#include "output/output_lines.h"

#include <algorithm>
#include <utility>

namespace nuvex {

namespace {

// A free slot keeps at most this much storage for the next line: enough for the lines of a
// flood, while a rare long line's storage is given back, so free slots hold little memory.
constexpr size_t kKeptCapacity = 256;

void Release(std::string& text) {
    if (text.capacity() > kKeptCapacity) {
        std::string().swap(text);
    } else {
        text.clear();
    }
}

}  // namespace

OutputLine& OutputLines::PushBack(bool from_stderr) {
    if (size_ == slots_.size()) Grow();
    OutputLine& line = slots_[Slot(size_)];
    ++size_;
    line.text.clear();
    line.from_stderr = from_stderr;
    line.cut = false;
    line.continued = false;
    return line;
}

void OutputLines::PopFront() {
    Release(slots_[head_].text);
    Release(slots_[head_].dropped_head);
    head_ = Slot(1);
    --size_;
}

void OutputLines::Clear() {
    while (size_ > 0) PopFront();
    head_ = 0;
}

// Doubles the slots, the lines moved to the front in order.
void OutputLines::Grow() {
    std::vector<OutputLine> grown(std::max<size_t>(16, 2 * slots_.size()));
    for (size_t i = 0; i < size_; ++i) grown[i] = std::move((*this)[i]);
    slots_ = std::move(grown);
    head_ = 0;
}

}  // namespace nuvex
