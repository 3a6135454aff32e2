#include "output/terminal_decoder.h"

#include <cstring>

namespace nuvex {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsPlainAscii(unsigned char byte) { return (byte >= 0x20 && byte < 0x7F) || byte == '\t'; }

void Replacement(TerminalSink& sink) { sink.Text(kReplacement, 3); }

// True when one of the eight bytes is not printable ASCII (a tab among them counts as not).
bool AnyUnprintable(uint64_t bytes) {
    constexpr uint64_t kEach = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    const uint64_t below_space = (bytes - 0x20 * kEach) & ~bytes;
    const uint64_t deletes = bytes ^ (0x7F * kEach);
    const uint64_t is_delete = (deletes - kEach) & ~deletes;
    return ((below_space | is_delete) & kHigh) != 0 || (bytes & kHigh) != 0;
}

// The length of the run of plain text at the start: eight bytes at a time while none of them
// needs a closer look, the bytes that end the run one by one.
size_t PlainRun(const unsigned char* data, size_t count) {
    size_t i = 0;
    for (uint64_t word; i + 8 <= count; i += 8) {
        std::memcpy(&word, data + i, 8);
        if (AnyUnprintable(word)) break;
    }
    while (i < count && IsPlainAscii(data[i])) ++i;
    return i;
}

}  // namespace

void TerminalDecoder::Feed(const char* bytes, size_t count, TerminalSink& sink) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < count) {
        if (state_ == State::Ground && IsPlainAscii(data[i])) {
            // Most output is plain text: it goes on in runs, not byte by byte.
            const size_t run = PlainRun(data + i, count - i);
            sink.Text(bytes + i, run);
            i += run;
            continue;
        }
        if (Step(data[i], sink)) ++i;
    }
}

void TerminalDecoder::Finish(TerminalSink& sink) {
    if (state_ == State::Utf8) Replacement(sink);
    state_ = State::Ground;
}

bool TerminalDecoder::Step(unsigned char byte, TerminalSink& sink) {
    switch (state_) {
        case State::Ground:
            if (byte >= 0x80) return StartCharacter(byte, sink);
            if (byte == kEscape) {
                state_ = State::Escape;
            } else {
                GroundControl(byte, sink);
            }
            return true;
        case State::Utf8:
            return ContinueCharacter(byte, sink);
        case State::Escape:
            if (byte == '[') {
                state_ = State::Csi;
                csi_parameter_ = 0;
                csi_private_ = false;
                csi_plain_ = true;
            } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
                state_ = State::String;
            } else if (byte >= 0x20 && byte <= 0x2F) {
                state_ = State::Intermediate;
            } else if (byte >= 0x30 && byte <= 0x7E) {
                state_ = State::Ground;
            } else {
                state_ = State::Ground;  // not a sequence after all: the byte counts as itself
                return false;
            }
            return true;
        case State::Intermediate:
            if (byte >= 0x20 && byte <= 0x7E) {
                if (byte >= 0x30) state_ = State::Ground;
                return true;
            }
            state_ = State::Ground;
            return false;
        case State::Csi:
            if (byte >= 0x40 && byte <= 0x7E) {
                EndCsi(byte, sink);
            } else if (byte >= '0' && byte <= '9') {
                if (csi_parameter_ < 10000) csi_parameter_ = csi_parameter_ * 10 + (byte - '0');
            } else if (byte >= 0x20 && byte <= 0x3F) {
                if (byte >= 0x3C) csi_private_ = true;
                csi_plain_ = false;
            } else {
                state_ = State::Ground;
                return false;
            }
            return true;
        case State::String:
            if (byte == 0x07) {
                state_ = State::Ground;
            } else if (byte == kEscape) {
                state_ = State::StringEscape;
            } else if (byte == '\n') {
                state_ = State::Ground;
                return false;
            }
            return true;
        case State::StringEscape:
            if (byte == '\\') {
                state_ = State::Ground;
                return true;
            }
            state_ = State::Escape;  // a new sequence begins
            return false;
    }
    return true;
}

// The lead byte gives the length and the range of the second byte, which rules out overlong
// forms, surrogates and code points past U+10FFFF.
bool TerminalDecoder::StartCharacter(unsigned char byte, TerminalSink& sink) {
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        utf8_needed_ = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        utf8_needed_ = 3;
        if (byte == 0xE0) next_low_ = 0xA0;
        if (byte == 0xED) next_high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        utf8_needed_ = 4;
        if (byte == 0xF0) next_low_ = 0x90;
        if (byte == 0xF4) next_high_ = 0x8F;
    } else {
        Replacement(sink);
        return true;
    }
    utf8_[0] = static_cast<char>(byte);
    utf8_size_ = 1;
    state_ = State::Utf8;
    return true;
}

bool TerminalDecoder::ContinueCharacter(unsigned char byte, TerminalSink& sink) {
    if (byte < next_low_ || byte > next_high_) {
        // The part read so far is one invalid sequence; the byte starts afresh.
        Replacement(sink);
        state_ = State::Ground;
        return false;
    }
    utf8_[utf8_size_++] = static_cast<char>(byte);
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (utf8_size_ < utf8_needed_) return true;
    state_ = State::Ground;
    bool c1_control = utf8_needed_ == 2 && static_cast<unsigned char>(utf8_[0]) == 0xC2 &&
                      static_cast<unsigned char>(utf8_[1]) < 0xA0;
    if (!c1_control) sink.Text(utf8_, utf8_size_);
    return true;
}

void TerminalDecoder::GroundControl(unsigned char byte, TerminalSink& sink) {
    if (byte == '\r') sink.CarriageReturn();
    if (byte == '\n') sink.LineFeed();
    if (byte == '\b') sink.Backspace();
}

void TerminalDecoder::EndCsi(unsigned char final_byte, TerminalSink& sink) {
    state_ = State::Ground;
    if (final_byte == 'K' && !csi_private_ && csi_plain_ && csi_parameter_ <= 2) {
        sink.EraseInLine(csi_parameter_);
    }
}

}  // namespace nuvex
