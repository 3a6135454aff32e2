#pragma once

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <string_view>
#include <vector>

namespace nuvex {

// A member that a later step adds to many objects of a document, held a place for while the
// document is built: RapidJSON makes an object's member array exactly as large as its text asks,
// so a member added afterwards copies the whole array into new memory half as large again.
// Built with the placeholder (the key with a null value, last), the object is made one member
// larger once, and the later step overwrites the value where it stands.
struct JsonPlaceholder {
    // The arrays that lead from the root to the objects: {"a", "b"} means every object in the
    // array root["a"][i]["b"], for every object root["a"][i].
    std::vector<std::string_view> path;
    // A literal, which the documents refer to rather than copy.
    std::string_view key;
};

// Passes a builder's calls on (a document's, as a parser or a walk makes them) and adds the
// placeholder to every object the path leads to that has no member of that name.
template <typename Handler>
class PlaceholderFilter {
  public:
    PlaceholderFilter(Handler& to, const JsonPlaceholder& place) : to_(to), place_(place) {}

    bool Null() { return to_.Null(); }
    bool Bool(bool b) { return to_.Bool(b); }
    bool Int(int i) { return to_.Int(i); }
    bool Uint(unsigned u) { return to_.Uint(u); }
    bool Int64(int64_t i) { return to_.Int64(i); }
    bool Uint64(uint64_t u) { return to_.Uint64(u); }
    bool Double(double d) { return to_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return to_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return to_.String(text, length, copy);
    }

    bool StartObject() {
        Enter(false);
        return to_.StartObject();
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        if (off_path_ == 0) Named(std::string_view(text, length));
        return to_.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType count) {
        if (Leave()) return to_.EndObject(count);
        const bool hold = open_.back().level == Target() && !open_.back().has_key;
        open_.pop_back();
        if (hold) {
            const auto length = static_cast<rapidjson::SizeType>(place_.key.size());
            if (!to_.Key(place_.key.data(), length, false) || !to_.Null()) return false;
            ++count;
        }
        return to_.EndObject(count);
    }
    bool StartArray() {
        Enter(true);
        return to_.StartArray();
    }
    bool EndArray(rapidjson::SizeType count) {
        if (!Leave()) open_.pop_back();
        return to_.EndArray(count);
    }

  private:
    // An open container on the path: `level` counts the path's names matched on the way to it;
    // `child` is the level an array that is the value of the object's current member gets, or
    // -1 when that value is off the path.
    struct Container {
        int level;
        bool array;
        int child;
        bool has_key;
    };

    int Target() const { return static_cast<int>(place_.path.size()); }

    // Containers off the path are only counted: nothing inside one is on it.
    void Enter(bool array) {
        if (off_path_ > 0) {
            ++off_path_;
            return;
        }
        int level = -1;
        if (open_.empty()) {
            level = array ? -1 : 0;
        } else if (open_.back().array) {
            // The elements of an array on the path are the objects at its level.
            if (!array && open_.back().level > 0) level = open_.back().level;
        } else if (array) {
            level = open_.back().child;
        }
        if (level < 0) {
            off_path_ = 1;
            return;
        }
        open_.push_back({level, array, -1, false});
    }

    // True for a container off the path.
    bool Leave() {
        if (off_path_ == 0) return false;
        --off_path_;
        return true;
    }

    void Named(std::string_view name) {
        Container& object = open_.back();
        object.child =
            object.level < Target() && name == place_.path[static_cast<size_t>(object.level)]
                ? object.level + 1
                : -1;
        if (object.level == Target() && name == place_.key) object.has_key = true;
    }

    Handler& to_;
    const JsonPlaceholder& place_;
    std::vector<Container> open_;
    size_t off_path_ = 0;
};

// Parses `stream` into `document` as Document::ParseStream<Flags> does, with `place` held in
// the objects its path leads to. On failure the document is left as it was.
template <unsigned Flags, typename Stream>
rapidjson::ParseResult ParseHoldingPlace(Stream& stream, rapidjson::Document& document,
                                         const JsonPlaceholder& place) {
    rapidjson::ParseResult result;
    auto parse = [&](rapidjson::Document& builder) {
        PlaceholderFilter<rapidjson::Document> filter(builder, place);
        rapidjson::Reader reader;
        result = reader.Parse<Flags>(stream, filter);
        return !result.IsError();
    };
    document.Populate(parse);
    return result;
}

}  // namespace nuvex
