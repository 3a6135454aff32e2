#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "output/output_lines.h"
#include "output/terminal_decoder.h"

namespace nuvex {

// The text of a command's output view, fed with the chunks of both streams as they are read.
//
// Each stream is read as a terminal would (TerminalDecoder): a carriage return takes its cursor
// back to the start of its line, and what follows overwrites it there, so a "\r"-progress line
// ends as one line; a backspace steps back; "erase in line" erases. The two streams keep their
// own current line, so a stream's partial line is never mixed with the other's; a line belongs
// to the stream that began it, and lines are ordered by when they began.
//
// Only the tail is kept: the last kMaxLines lines and at most kMaxBytes of text, so a flood of
// output costs bounded memory; a line longer than kMaxLineBytes goes on in the next line (see
// OutputLine::cut), and its first piece is kept aside when the view drops it.
//
// A flood runs through far more lines than are kept. Chunks are held back until the text is
// read (at most max_bytes of them), and a stretch of them that ends in a line feed is passed
// over without building its lines once at least max_lines line feeds come after it while the
// other stream has no current line: every line kept before its end would be dropped by then.
// Reading applies what is held back first, so the text reads as if every chunk had been
// applied as it came.
class OutputText {
  public:
    static constexpr size_t kMaxLines = 10000;
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    // What changed since the last TakeChange, for a view that shows lines(): it drops its first
    // `dropped` lines (all it has when it has fewer), then replaces everything from its line
    // `first_changed` on (in the numbering after the drop) with lines() from there. Lines that
    // only came after it are appended that way at no cost to the rest.
    struct Change {
        size_t dropped = 0;
        size_t first_changed = 0;
    };

    // Smaller bounds than the defaults, for tests; max_bytes must exceed kMaxLineBytes.
    explicit OutputText(size_t max_lines = kMaxLines, size_t max_bytes = kMaxBytes);

    void Append(bool from_stderr, const char* bytes, size_t count);
    // Both streams have ended: a UTF-8 sequence cut short shows as U+FFFD.
    void Finish();
    // Empties the text for a new run; the next change replaces the view's whole text.
    void Clear();

    const OutputLines& lines() const {
        Settle();
        return lines_;
    }
    // How many lines of this run are no longer kept (the view's earlier lines), passed-over
    // ones included.
    size_t lines_dropped() const {
        Settle();
        return lines_dropped_;
    }
    // The bytes of text kept, line endings not counted.
    size_t bytes() const {
        Settle();
        return bytes_;
    }
    Change TakeChange();
    // True when TakeChange would report nothing.
    bool Unchanged() const;

  private:
    // One stream: its decoder and where it writes.
    class Stream : public TerminalSink {
      public:
        Stream(OutputText& text, bool from_stderr) : text_(text), from_stderr_(from_stderr) {}
        void Text(const char* utf8, size_t size) override;
        void CarriageReturn() override;
        void LineFeed() override;
        void Backspace() override;
        void EraseInLine(int mode) override;

        TerminalDecoder decoder;
        bool open = false;  // the stream has a current line
        size_t line = 0;    // its number, counted from the first line since Clear
        size_t cursor = 0;  // a byte offset into it, always at a character's start

      private:
        OutputLine& Current();
        void OpenLine();
        void Append(const char* utf8, size_t size);
        void Overwrite(const char*& utf8, size_t& size);

        OutputText& text_;
        bool from_stderr_;
    };

    // A chunk held back: its bytes from `start` on, and how many line feeds they hold.
    struct HeldChunk {
        bool from_stderr = false;
        std::string bytes;
        size_t start = 0;
        size_t line_feeds = 0;
    };

    // Applies what is held back. An object made const never holds anything back, so reading
    // one changes nothing of it.
    void Settle() const {
        if (!held_.empty()) const_cast<OutputText*>(this)->ApplyHeld();
    }
    void ApplyHeld();
    void ApplyFirstHeld();
    void DropFirstHeld();
    void PassOverDropped();
    void Touch(size_t line);
    void Resize(OutputLine& line, size_t old_size);
    void DropFirst();
    void KeepHead(OutputLine& dropped);
    void Trim();

    size_t max_lines_;
    size_t max_bytes_;
    OutputLines lines_;
    size_t bytes_ = 0;
    size_t first_line_ = 0;  // the number of lines_[0]
    size_t lines_dropped_ = 0;
    // Since the last TakeChange: the first line number changed and the lines dropped.
    size_t changed_from_ = 0;
    size_t dropped_since_ = 0;
    std::deque<HeldChunk> held_;
    size_t held_bytes_ = 0;
    size_t held_line_feeds_ = 0;
    std::vector<std::string> spare_;
    Stream out_{*this, false};
    Stream err_{*this, true};
};

}  // namespace nuvex
