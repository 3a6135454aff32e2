#include "base/json_walk.h"

#include "base/json_placeholder.h"

namespace nuvex {

// The document takes the walk's calls as it takes a parser's, building on a stack of its own.
void CopyJson(const rapidjson::Value& from, rapidjson::Document& to, const JsonPlaceholder* place) {
    auto walk = [&from, place](rapidjson::Document& handler) {
        if (!place) return WalkJson(from, handler);
        PlaceholderFilter<rapidjson::Document> filter(handler, *place);
        return WalkJson(from, filter);
    };
    to.Populate(walk);
}

}  // namespace nuvex
