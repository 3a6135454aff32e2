#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "base/json_file.h"
#include "definition/program_info.h"

namespace nuvex {

// Definition texts in the tests name platforms as @HERE@ (this build's platform name) and
// @OTHER@ (a platform this build is not), so one table serves both builds.
inline std::string OtherPlatform() { return std::string(PlatformName) == "win" ? "linux" : "win"; }

inline std::string WithPlatforms(std::string text) {
    const std::pair<std::string, std::string> words[] = {{"@HERE@", PlatformName},
                                                         {"@OTHER@", OtherPlatform()}};
    for (const auto& [word, name] : words) {
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
            text.replace(at, word.size(), name);
        }
    }
    return text;
}

inline rapidjson::Document ParseDefinition(const std::string& text) {
    rapidjson::Document document;
    const std::string expanded = WithPlatforms(text);
    ParseJsonText(expanded.c_str(), document);
    EXPECT_FALSE(document.HasParseError()) << "test text does not parse: " << expanded;
    return document;
}

// The compact text of `document[key]`, or "<absent>".
inline std::string MemberText(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject() || !object.HasMember(key)) return "<absent>";
    return JsonToString(object[key]);
}

}  // namespace nuvex
