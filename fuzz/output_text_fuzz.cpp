// Any bytes as a command's output on its two streams. The text model must never crash, must
// keep only valid UTF-8 without control characters but the tab, must give the same lines
// whether the chunks come whole or byte by byte, and a view that applies its changes must end
// up showing exactly its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/output_text.h"

// A driver of the program's code from outside it.
using namespace nuvex;

namespace {

struct Chunk {
    bool from_stderr;
    std::string bytes;
};

// Each chunk is a header byte (its low bit: the stream; the rest: the length) and its bytes.
std::vector<Chunk> Chunks(const uint8_t* data, size_t size) {
    std::vector<Chunk> chunks;
    for (size_t i = 0; i < size;) {
        uint8_t header = data[i++];
        size_t length = std::min<size_t>(header >> 1, size - i);
        chunks.push_back(
            {(header & 1) != 0, std::string(reinterpret_cast<const char*>(data + i), length)});
        i += length;
    }
    return chunks;
}

bool ValidText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t') || lead == 0x7F) return false;
            ++i;
            continue;
        }
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC2 || lead > 0xF4 || i + length > text.size()) return false;
        unsigned int code = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        bool shortest = code >= (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u);
        if (!shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x80 && code < 0xA0) return false;
        i += length;
    }
    return true;
}

std::vector<std::string> Lines(const OutputText& text) {
    std::vector<std::string> lines;
    size_t bytes = 0;
    for (const OutputLine& line : text.lines()) {
        if (!ValidText(line.text)) std::abort();
        lines.push_back((line.from_stderr ? "!" : "") + line.text);
        bytes += line.text.size();
    }
    if (bytes != text.bytes() || bytes > OutputText::kMaxBytes) std::abort();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Chunk> chunks = Chunks(data, size);
    OutputText whole, bytewise;
    std::vector<std::string> view;
    for (const Chunk& chunk : chunks) {
        whole.Append(chunk.from_stderr, chunk.bytes.data(), chunk.bytes.size());
        for (char byte : chunk.bytes) bytewise.Append(chunk.from_stderr, &byte, 1);
        OutputText::Change change = whole.TakeChange();
        view.erase(view.begin(), view.begin() + std::min(change.dropped, view.size()));
        if (change.first_changed > view.size()) std::abort();
        view.resize(change.first_changed);
        for (size_t i = change.first_changed; i < whole.lines().size(); ++i) {
            view.push_back(whole.lines()[i].text);
        }
        std::vector<std::string> texts;
        for (const OutputLine& line : whole.lines()) texts.push_back(line.text);
        if (view != texts) std::abort();
    }
    whole.Finish();
    bytewise.Finish();
    if (Lines(whole) != Lines(bytewise)) std::abort();
    return 0;
}
