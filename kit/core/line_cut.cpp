// A text view lays out a line whole, and GTK does it again whenever anything about the view's
// style changes (opening a menu is enough): a line of 60,000 characters held the window for
// seconds. Cut lines cost what short ones do per byte.
#include "kit/core/line_cut.h"

namespace kit {

namespace {

constexpr char kCutMark[] = " \xE2\x80\xA6";  // " …"

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string CutLongLines(const std::string& text, size_t max) {
    // No line can be longer than the text in bytes.
    if (text.size() <= max) return text;
    std::string shown;
    shown.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t characters = 0, at = start;
        for (; at < end; ++at) {
            if (StartsCharacter(text[at]) && ++characters > max) break;
        }
        shown.append(text, start, at - start);
        if (at < end) shown += kCutMark;
        if (end == text.size()) break;
        shown += '\n';
        start = end + 1;
    }
    return shown;
}

}  // namespace kit
