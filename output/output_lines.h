#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace nuvex {

// One line of a command's output as a view shows it.
struct OutputLine {
    std::string text;          // valid UTF-8, without its line ending
    bool from_stderr = false;  // written on standard error
    // A line longer than a view line may be goes on in the next line of its stream: `cut` on
    // every piece but the last, `continued` on every piece but the first.
    bool cut = false;
    bool continued = false;
    // On the first piece kept of such a line once the view has dropped the pieces before it:
    // the first piece's text, so the line can still be read whole from its start.
    std::string dropped_head;
};

// The lines of an output view, oldest first, in a ring: a flood of output passes through
// hundreds of thousands of lines to keep the last few thousand, and a line added after one was
// dropped reuses the dropped line's storage instead of allocating its own.
class OutputLines {
  public:
    class const_iterator {
      public:
        const_iterator(const OutputLines& lines, size_t index) : lines_(&lines), index_(index) {}
        const OutputLine& operator*() const { return (*lines_)[index_]; }
        const OutputLine* operator->() const { return &(*lines_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

      private:
        const OutputLines* lines_;
        size_t index_;
    };

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const OutputLine& operator[](size_t index) const { return slots_[Slot(index)]; }
    OutputLine& operator[](size_t index) { return slots_[Slot(index)]; }
    const OutputLine& front() const { return (*this)[0]; }
    const OutputLine& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, size_); }

    // Adds an empty line at the end and gives it.
    OutputLine& PushBack(bool from_stderr);
    void PopFront();
    void Clear();

  private:
    size_t Slot(size_t index) const {
        size_t slot = head_ + index;
        return slot < slots_.size() ? slot : slot - slots_.size();
    }
    void Grow();

    std::vector<OutputLine> slots_;
    size_t head_ = 0;  // the slot of the first line
    size_t size_ = 0;
};

}  // namespace nuvex
