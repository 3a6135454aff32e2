#include "output/output_text.h"

#include <algorithm>

namespace nuvex {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the character a valid UTF-8 lead byte starts.
size_t CharacterLength(char lead) {
    unsigned char byte = static_cast<unsigned char>(lead);
    if (byte < 0x80) return 1;
    if (byte < 0xE0) return 2;
    return byte < 0xF0 ? 3 : 4;
}

// The number of characters in the first `size` bytes of valid UTF-8 text.
size_t CharacterCount(const std::string& text, size_t size) {
    size_t count = 0;
    for (size_t i = 0; i < size; ++i) count += IsContinuation(text[i]) ? 0 : 1;
    return count;
}

// How many line feeds the bytes hold. Counted in byte-wide lanes, blocks short enough that a
// lane cannot overflow, so the compiler counts a whole vector at a time: a flood's every byte
// passes here.
size_t LineFeeds(const char* bytes, size_t count) {
    constexpr size_t kLanes = 16;
    constexpr size_t kBlock = 255 * kLanes;
    size_t total = 0;
    for (size_t at = 0; at < count;) {
        const size_t block = std::min(count - at, kBlock);
        const char* part = bytes + at;
        unsigned char lanes[kLanes] = {};
        size_t i = 0;
        for (; i + kLanes <= block; i += kLanes) {
            for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] += part[i + lane] == '\n';
        }
        for (; i < block; ++i) total += part[i] == '\n';
        for (unsigned char lane : lanes) total += lane;
        at += block;
    }
    return total;
}

// Chunk buffers kept for the next chunks, so a flood does not allocate one a read.
constexpr size_t kSpareChunks = 16;

}  // namespace

OutputText::OutputText(size_t max_lines, size_t max_bytes)
    : max_lines_(std::max<size_t>(max_lines, 1)),
      max_bytes_(std::max(max_bytes, kMaxLineBytes + 1)) {}

void OutputText::Append(bool from_stderr, const char* bytes, size_t count) {
    if (count == 0) return;
    HeldChunk chunk;
    chunk.from_stderr = from_stderr;
    if (!spare_.empty()) {
        chunk.bytes = std::move(spare_.back());
        spare_.pop_back();
    }
    chunk.bytes.assign(bytes, count);
    chunk.line_feeds = LineFeeds(bytes, count);
    held_bytes_ += count;
    held_line_feeds_ += chunk.line_feeds;
    held_.push_back(std::move(chunk));
    PassOverDropped();
    while (held_bytes_ > max_bytes_) ApplyFirstHeld();
}

void OutputText::ApplyHeld() {
    while (!held_.empty()) ApplyFirstHeld();
}

void OutputText::ApplyFirstHeld() {
    HeldChunk& chunk = held_.front();
    Stream& stream = chunk.from_stderr ? err_ : out_;
    stream.decoder.Feed(chunk.bytes.data() + chunk.start, chunk.bytes.size() - chunk.start, stream);
    held_bytes_ -= chunk.bytes.size() - chunk.start;
    held_line_feeds_ -= chunk.line_feeds;
    DropFirstHeld();
    Trim();
}

void OutputText::DropFirstHeld() {
    std::string& bytes = held_.front().bytes;
    if (spare_.size() < kSpareChunks && bytes.capacity() <= 2 * kMaxLineBytes)
        spare_.push_back(std::move(bytes));
    held_.pop_front();
}

// Every line that exists once the first chunk's last line feed is applied would be dropped by
// the end of what is held when at least max_lines line feeds follow it and neither stream has
// a current line then: each of those line feeds ends a line begun after it. The first
// stream's current line ends at that line feed, and the decoder is back in its ground state
// after any line feed; the other stream's state is what was applied before. A first chunk
// with no line feed (what is left of a line) goes with the next one when that is of the same
// stream.
void OutputText::PassOverDropped() {
    while (!held_.empty()) {
        HeldChunk& chunk = held_.front();
        const bool partial = chunk.line_feeds == 0;
        if (partial && (held_.size() < 2 || held_[1].from_stderr != chunk.from_stderr)) return;
        const size_t ending_feeds = partial ? held_[1].line_feeds : chunk.line_feeds;
        if (ending_feeds == 0 || held_line_feeds_ - ending_feeds < max_lines_) return;
        Stream& stream = chunk.from_stderr ? err_ : out_;
        const Stream& other = chunk.from_stderr ? out_ : err_;
        if (other.open) return;
        if (partial) {
            held_bytes_ -= chunk.bytes.size() - chunk.start;
            DropFirstHeld();
            continue;
        }
        // Dropping the lines ends the first stream's current line too; every line feed passed
        // over ends a line, the first one that line when it was begun before.
        const bool was_open = stream.open;
        while (!lines_.empty()) DropFirst();
        lines_dropped_ += chunk.line_feeds - (was_open ? 1 : 0);
        stream.decoder = TerminalDecoder();
        const size_t end = chunk.bytes.rfind('\n') + 1;
        held_bytes_ -= end - chunk.start;
        held_line_feeds_ -= chunk.line_feeds;
        chunk.start = end;
        chunk.line_feeds = 0;
        if (chunk.start == chunk.bytes.size()) DropFirstHeld();
    }
}

void OutputText::Finish() {
    ApplyHeld();
    out_.decoder.Finish(out_);
    err_.decoder.Finish(err_);
    Trim();
}

void OutputText::Clear() {
    while (!held_.empty()) DropFirstHeld();
    held_bytes_ = 0;
    held_line_feeds_ = 0;
    first_line_ += lines_.size();
    dropped_since_ += lines_.size();
    changed_from_ = first_line_;
    lines_.Clear();
    lines_dropped_ = 0;
    bytes_ = 0;
    for (Stream* stream : {&out_, &err_}) {
        stream->decoder = TerminalDecoder();
        stream->open = false;
    }
}

OutputText::Change OutputText::TakeChange() {
    ApplyHeld();
    Change change;
    change.dropped = dropped_since_;
    change.first_changed = changed_from_ > first_line_ ? changed_from_ - first_line_ : 0;
    dropped_since_ = 0;
    changed_from_ = first_line_ + lines_.size();
    return change;
}

bool OutputText::Unchanged() const {
    Settle();
    return dropped_since_ == 0 && changed_from_ >= first_line_ + lines_.size();
}

void OutputText::Touch(size_t line) { changed_from_ = std::min(changed_from_, line); }

void OutputText::Resize(OutputLine& line, size_t old_size) {
    bytes_ = bytes_ - old_size + line.text.size();
}

void OutputText::DropFirst() {
    bytes_ -= lines_.front().text.size();
    KeepHead(lines_[0]);
    lines_.PopFront();
    ++first_line_;
    ++dropped_since_;
    ++lines_dropped_;
    // A stream whose current line was dropped begins a new one.
    for (Stream* stream : {&out_, &err_}) {
        if (stream->open && stream->line < first_line_) stream->open = false;
    }
}

// A line cut into pieces keeps its first piece's text on its first piece still kept, so its
// progress can be read from its start however long it grows.
void OutputText::KeepHead(OutputLine& dropped) {
    if (!dropped.cut) return;
    for (size_t i = 1; i < lines_.size(); ++i) {
        OutputLine& next = lines_[i];
        if (next.from_stderr != dropped.from_stderr) continue;
        if (!next.continued) return;
        next.dropped_head =
            dropped.continued ? std::move(dropped.dropped_head) : std::move(dropped.text);
        return;
    }
}

void OutputText::Trim() {
    while (lines_.size() > 1 && (lines_.size() > max_lines_ || bytes_ > max_bytes_)) DropFirst();
}

OutputLine& OutputText::Stream::Current() { return text_.lines_[line - text_.first_line_]; }

void OutputText::Stream::OpenLine() {
    // The first line goes now rather than at the next trim, so the new one takes its storage.
    if (text_.lines_.size() >= text_.max_lines_) text_.DropFirst();
    text_.lines_.PushBack(from_stderr_);
    line = text_.first_line_ + text_.lines_.size() - 1;
    open = true;
    cursor = 0;
    text_.Touch(line);
}

void OutputText::Stream::Text(const char* utf8, size_t size) {
    if (!open) OpenLine();
    text_.Touch(line);
    if (cursor < Current().text.size()) Overwrite(utf8, size);
    if (size > 0) Append(utf8, size);
}

// Writes characters over those after the cursor, as long as there are any.
void OutputText::Stream::Overwrite(const char*& utf8, size_t& size) {
    OutputLine& current = Current();
    size_t old_size = current.text.size();
    while (size > 0 && cursor < current.text.size()) {
        size_t length = std::min(CharacterLength(*utf8), size);
        current.text.replace(cursor, CharacterLength(current.text[cursor]), utf8, length);
        cursor += length;
        utf8 += length;
        size -= length;
    }
    text_.Resize(current, old_size);
}

// Adds characters at the end of the line; what does not fit goes on in a new line.
void OutputText::Stream::Append(const char* utf8, size_t size) {
    while (size > 0) {
        OutputLine& current = Current();
        size_t used = current.text.size();
        size_t room = used >= kMaxLineBytes ? 0 : kMaxLineBytes - used;
        size_t part = size;
        if (part > room) {
            part = room;
            while (part > 0 && IsContinuation(utf8[part])) --part;
        }
        current.text.append(utf8, part);
        text_.Resize(current, used);
        cursor = current.text.size();
        utf8 += part;
        size -= part;
        if (size == 0) break;
        Current().cut = true;
        OpenLine();
        Current().continued = true;
    }
}

void OutputText::Stream::CarriageReturn() {
    if (open) cursor = 0;
}

void OutputText::Stream::LineFeed() {
    if (!open) OpenLine();
    open = false;
}

void OutputText::Stream::Backspace() {
    if (!open || cursor == 0) return;
    const std::string& text = Current().text;
    do {
        --cursor;
    } while (cursor > 0 && IsContinuation(text[cursor]));
}

void OutputText::Stream::EraseInLine(int mode) {
    if (!open) return;
    text_.Touch(line);
    OutputLine& current = Current();
    std::string& text = current.text;
    size_t old_size = text.size();
    if (mode == 0) {
        text.resize(cursor);
    } else {
        // Erased characters become blanks, so the cursor keeps its column.
        size_t end = mode == 2              ? text.size()
                     : cursor < text.size() ? cursor + CharacterLength(text[cursor])
                                            : text.size();
        size_t column = CharacterCount(text, cursor);
        text.replace(0, end, CharacterCount(text, end), ' ');
        if (mode == 2) text.resize(column);
        cursor = column;
    }
    text_.Resize(current, old_size);
}

}  // namespace nuvex
