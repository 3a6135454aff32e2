#pragma once

#include <cstddef>
#include <cstdint>

namespace nuvex {

// What the bytes of one output stream do, as a terminal would take them.
class TerminalSink {
  public:
    virtual ~TerminalSink() = default;
    // Characters to write at the cursor: valid UTF-8, no control characters but the tab.
    virtual void Text(const char* utf8, size_t size) = 0;
    virtual void CarriageReturn() = 0;
    virtual void LineFeed() = 0;
    virtual void Backspace() = 0;
    // CSI K: 0 erases from the cursor to the end of the line, 1 from its start to the cursor,
    // 2 the whole line; the cursor stays where it is.
    virtual void EraseInLine(int mode) = 0;
};

// Turns one stream's bytes into text and the few terminal actions a log view needs, keeping
// its state between chunks, so a UTF-8 sequence or an escape sequence split between two reads
// comes out as if read whole.
//
// Escape sequences are removed: CSI (colours, cursor moves; only "erase in line" is passed on),
// OSC, DCS, SOS, PM and APC strings up to their BEL or ST, and two-byte escapes. A string
// sequence also ends at a line feed, which is then taken as one, so a stray ESC ] cannot hide
// the rest of the output. Invalid UTF-8 becomes U+FFFD, one for each maximal invalid part (as
// the Unicode standard recommends). Control characters other than CR, LF, BS and tab are
// dropped, C1 controls (U+0080 to U+009F) too.
class TerminalDecoder {
  public:
    void Feed(const char* bytes, size_t count, TerminalSink& sink);
    // The stream has ended: a UTF-8 sequence cut short shows as U+FFFD; a sequence is dropped.
    void Finish(TerminalSink& sink);

  private:
    enum class State : uint8_t {
        Ground,
        Utf8,          // inside a multi-byte character
        Escape,        // after ESC
        Intermediate,  // ESC and bytes 0x20-0x2F
        Csi,           // ESC [ and its parameters
        String,        // OSC, DCS, SOS, PM, APC: until BEL or ESC backslash
        StringEscape,  // ESC inside such a string
    };

    // Handles one byte outside a run of plain text; false when it must be seen again in Ground.
    bool Step(unsigned char byte, TerminalSink& sink);
    bool StartCharacter(unsigned char byte, TerminalSink& sink);
    bool ContinueCharacter(unsigned char byte, TerminalSink& sink);
    void GroundControl(unsigned char byte, TerminalSink& sink);
    void EndCsi(unsigned char final_byte, TerminalSink& sink);

    State state_ = State::Ground;
    // The character being read: its bytes so far, how many it needs and the range of the next.
    char utf8_[4] = {};
    uint8_t utf8_size_ = 0;
    uint8_t utf8_needed_ = 0;
    unsigned char next_low_ = 0x80;
    unsigned char next_high_ = 0xBF;
    // The CSI sequence being read.
    int csi_parameter_ = 0;
    bool csi_private_ = false;
    bool csi_plain_ = true;  // one number at most, no intermediate bytes
};

}  // namespace nuvex
