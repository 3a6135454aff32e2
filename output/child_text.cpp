#include "output/child_text.h"

namespace nuvex {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid character at `at`, or 0.
size_t ValidCharacter(const unsigned char* bytes, size_t size, size_t at) {
    const unsigned char lead = bytes[at];
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > size || bytes[at + 1] < low || bytes[at + 1] > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(bytes[at + i])) return 0;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(const char* bytes, size_t size) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t at = 0; at < size;) {
        const size_t length = ValidCharacter(data, size, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void ChildTextDecoder::Feed(const char* bytes, size_t count, std::string& out) {
    if (!translate_) {
        out.append(bytes, count);
        return;
    }
    for (size_t at = 0; at < count;) {
        size_t end = at;
        if (!holding_) {
            // Plain ASCII reads the same in every code page a console uses.
            while (end < count && IsAscii(bytes[end])) ++end;
            out.append(bytes + at, end - at);
            holding_ = end < count;
            at = end;
            continue;
        }
        while (end < count && !IsLineEnd(bytes[end])) ++end;
        held_.append(bytes + at, end - at);
        at = end;
        if (at < count) {
            Decide(out, true);
            holding_ = false;
        } else if (held_.size() >= kMaxHeld) {
            Decide(out, false);
        }
    }
}

void ChildTextDecoder::Finish(std::string& out) {
    Decide(out, true);
    holding_ = false;
}

// Decides on what is held: UTF-8 when it is valid. A line not ended yet may end in a character
// cut short, which waits for the rest of it.
void ChildTextDecoder::Decide(std::string& out, bool line_ended) {
    size_t whole = held_.size();
    if (!line_ended) {
        size_t lead = whole;
        while (lead > 0 && whole - lead < 4 &&
               IsContinuation(static_cast<unsigned char>(held_[lead - 1])))
            --lead;
        if (lead > 0 && !IsAscii(held_[lead - 1])) whole = lead - 1;
    }
    if (IsValidUtf8(held_.data(), whole)) {
        out.append(held_, 0, whole);
        held_.erase(0, whole);
        return;
    }
    out += ChildCodePageToUtf8(held_.data(), held_.size());
    held_.clear();
}

std::string ChildTextToUtf8(const std::string& bytes) {
    ChildTextDecoder decoder;
    std::string text;
    decoder.Feed(bytes.data(), bytes.size(), text);
    decoder.Finish(text);
    return text;
}

}  // namespace nuvex
