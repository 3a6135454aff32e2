#include "base/json_walk.h"

namespace nuvex {

// The document takes the walk's calls as it takes a parser's, building on a stack of its own.
void CopyJson(const rapidjson::Value& from, rapidjson::Document& to) {
    auto walk = [&from](rapidjson::Document& handler) { return WalkJson(from, handler); };
    to.Populate(walk);
}

}  // namespace nuvex
