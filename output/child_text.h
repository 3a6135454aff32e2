#pragma once

#include <cstddef>
#include <string>

namespace nuvex {

// Whether a child's output may be in a code page other than UTF-8: on Windows a console
// program writes in the code page of its console (cmd's "dir" of "Mes données été" among them);
// on other systems the output is taken as UTF-8 as it comes.
bool ChildOutputMayBeInACodePage();

// The bytes, read in the code page the children write in, as UTF-8; Windows only (elsewhere
// the bytes as they are).
std::string ChildCodePageToUtf8(const char* bytes, size_t size);

// Whether the bytes are valid UTF-8 (no overlong form, surrogate or code point past U+10FFFF).
bool IsValidUtf8(const char* bytes, size_t size);

// Turns one stream of a child's output into UTF-8 where it may be in a code page, a line at a
// time: a line that is valid UTF-8 stays as it is (a program that writes UTF-8 stays readable),
// any other is read in the children's code page. A carriage return ends a line here too, so a
// progress line shows as it is rewritten. Bytes up to a line's first one beyond ASCII go on at
// once; the rest of the line waits for its end (at most kMaxHeld bytes of it, then what is held
// is decided on).
class ChildTextDecoder {
  public:
    static constexpr size_t kMaxHeld = 64 * 1024;

    // Appends to `out` what the bytes give so far.
    void Feed(const char* bytes, size_t count, std::string& out);
    // The stream has ended: what is held goes out.
    void Finish(std::string& out);
    // False when every byte goes on as it is.
    bool translating() const { return translate_; }

  private:
    void Decide(std::string& out, bool line_ended);

    bool translate_ = ChildOutputMayBeInACodePage();
    bool holding_ = false;  // the current line has a byte beyond ASCII
    std::string held_;
};

// A whole text a child wrote (the tail of a stream), line by line as ChildTextDecoder reads it.
std::string ChildTextToUtf8(const std::string& bytes);

}  // namespace nuvex
