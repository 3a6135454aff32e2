#include "base/exact_doubles.h"

#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace nuvex {

namespace {

constexpr size_t kStreamBufferSize = 65536;

// Walks the parsed document in step with the reader's events on the same text, so each number's
// text arrives while its value is the current one. std::from_chars gives the nearest double,
// whatever the locale. A text it finds out of range is too small for any double but zero (then
// RapidJSON's reading is below one) or too large for any: that stops the reader, which then
// names the number's offset.
class DoubleRereader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DoubleRereader> {
  public:
    explicit DoubleRereader(rapidjson::Value& root) : root_(root) {}

    bool Default() {
        NextValue();
        return true;
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        rapidjson::Value& value = NextValue();
        if (!value.IsDouble()) return true;

        double nearest;
        std::errc error = std::from_chars(text, text + length, nearest).ec;
        if (error == std::errc()) {
            value.SetDouble(nearest);
        } else if (std::fabs(value.GetDouble()) < 1.0) {
            value.SetDouble(std::copysign(0.0, value.GetDouble()));
        } else {
            return false;
        }
        return true;
    }
    bool Key(const char*, rapidjson::SizeType, bool) { return true; }
    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

  private:
    rapidjson::Value& NextValue() {
        if (open_.empty()) return root_;
        auto& [container, index] = open_.back();
        rapidjson::SizeType at = index++;
        return container->IsObject() ? container->MemberBegin()[at].value : (*container)[at];
    }
    bool Open() {
        open_.emplace_back(&NextValue(), 0);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    rapidjson::Value& root_;
    std::vector<std::pair<rapidjson::Value*, rapidjson::SizeType>> open_;
};

constexpr unsigned kRereadFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Most documents hold no double at all, and a walk over the values costs far less than reading
// the text again. Iterative, as documents may nest deeper than the stack allows.
bool HoldsDouble(const rapidjson::Value& root) {
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        if (value->IsDouble()) return true;
        if (value->IsArray()) {
            for (const rapidjson::Value& element : value->GetArray()) pending.push_back(&element);
        } else if (value->IsObject()) {
            for (const auto& member : value->GetObject()) pending.push_back(&member.value);
        }
    }
    return false;
}

template <typename Stream>
std::optional<size_t> Reread(Stream& stream, rapidjson::Value& root) {
    DoubleRereader rereader(root);
    rapidjson::Reader reader;
    if (reader.Parse<kRereadFlags>(stream, rereader)) return std::nullopt;
    return reader.GetErrorOffset();
}

}  // namespace

std::optional<size_t> ReadDoublesExactly(const char* text, rapidjson::Value& root) {
    if (!HoldsDouble(root)) return std::nullopt;
    rapidjson::StringStream stream(text);
    return Reread(stream, root);
}

std::optional<size_t> ReadDoublesExactly(std::FILE* file, rapidjson::Value& root) {
    if (!HoldsDouble(root)) return std::nullopt;
    std::rewind(file);
    char buffer[kStreamBufferSize];
    rapidjson::FileReadStream stream(file, buffer, sizeof(buffer));
    return Reread(stream, root);
}

}  // namespace nuvex
