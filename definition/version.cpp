/*
 * Turns dotted version texts into comparable integers and holds the definition's version demands
 * against this program's own number. CheckVersion takes the recommendation first, where a mere
 * difference only sets a flag, then the minimum, which fails the check when it is higher. Both go
 * through VersionToInt, which records a malformed text in the shared result.
 */
#include "definition/version.h"

#include <string>
#include <vector>

#include "base/text_split.h"
#include "definition/key_access.h"
#include "definition/program_info.h"

namespace nuvex {

namespace {

// Characters are taken as signed bytes, as the versions already in use were converted.
int CharValue(char c) { return static_cast<signed char>(c) - 48; }

}  // namespace

int VersionToInt(OpResult& result, std::string_view text) {
    const std::vector<std::string> pieces = SplitString(text, ".");
    int value = 0;
    int factor = 10000;
    for (const std::string& piece : pieces) {
        if (piece.size() != 1 && piece.size() != 2) {
            result.ok = false;
            result.msg = "Can NOT convert '" + std::string(text) + "' to int.";
            return 0;
        }
        const int part = piece.size() == 1 ? CharValue(piece[0])
                                           : CharValue(piece[0]) * 10 + CharValue(piece[1]);
        value += factor * part;
        // Stops after the third piece, so a fourth is not even checked for length: 1.2.3.beta
        // gives 10000 + 200 + 3 = 10203.
        if (factor == 1) break;
        factor /= 100;
    }
    return value;
}

void CheckVersion(OpResult& result, rapidjson::Document& root) {
    rapidjson::Document::AllocatorType& allocator = root.GetAllocator();
    ApplyKeyAlias(root, "recommended_version", "recommended", allocator);
    if (HasKey(root, "recommended")) {
        CheckJsonType(result, root, "recommended", JsonType::String, "", kRequired);
        if (!result.ok) return;
        // A conversion failure stays recorded; the minimum check below then stops at once.
        const int version = VersionToInt(result, StringView(root["recommended"]));
        // Any difference counts, older or newer: 0.6.0 becomes 600, which is not 700, so true is
        // written.
        SetKey(root, "not_recommended", rapidjson::Value(version != ProgramVersionInt), allocator);
    }

    ApplyKeyAlias(root, "minimum_required_version", "minimum_required", allocator);
    if (!HasKey(root, "minimum_required")) return;
    CheckJsonType(result, root, "minimum_required", JsonType::String, "", kRequired);
    if (!result.ok) return;
    const std::string_view minimum = StringView(root["minimum_required"]);
    // A malformed minimum gives 0, which is not greater, so the conversion's own message stands.
    if (VersionToInt(result, minimum) > ProgramVersionInt) {
        result.ok = false;
        result.msg = "Version " + std::string(minimum) + " is required.";
    }
}

}  // namespace nuvex
