#include "validation/validator.h"

#include "base/json_member.h"
#include "libs/env/ruvo_env.h"
#include "libs/match/vorn_match.h"

namespace nuvex {

Validator::Validator(const rapidjson::Value& validator) {
    regex = GetStringOr(validator, "regex", "");
    regex_error = GetStringOr(validator, "regex_error", "");
    wildcard = GetStringOr(validator, "wildcard", "");
    wildcard_error = GetStringOr(validator, "wildcard_error", "");
    not_empty = GetBoolOr(validator, "not_empty", false);
    not_empty_error = GetStringOr(validator, "not_empty_error", "");
    exist = GetBoolOr(validator, "exist", false);
    exist_error = GetStringOr(validator, "exist_error", "");
    error_text.clear();
}

bool Validator::Evaluate(const std::string& text) {
    error_text.clear();
    if (not_empty && text.empty()) return Fail(not_empty_error, "Empty string is NOT allowed.");
    if (!wildcard.empty() && vorn_wildcard_match(wildcard.c_str(), text.c_str()) != 0)
        return Fail(wildcard_error, "Wildcard match failed for pattern: " + wildcard);
    if (!regex.empty() && !CheckRegex(text)) return false;
    if (exist && !ruvoPathExists(text.c_str())) return Fail(exist_error, "Path does NOT exist.");
    return true;
}

// A custom message replaces the built-in one whole.
bool Validator::Fail(const std::string& custom, std::string built_in) {
    error_text = custom.empty() ? std::move(built_in) : custom;
    return false;
}

bool Validator::CheckRegex(const std::string& text) {
    // The fault is in the pattern, not in what the user typed, so the author's own message
    // (written for a mismatch) does not replace this one.
    if (HasUnescapedParenthesis(regex)) {
        error_text = "Regex compile error: () operators are not supported.";
        return false;
    }
    const int result = vorn_regex_match(regex.c_str(), text.c_str());
    if (result == 0) return true;
    if (!regex_error.empty()) return Fail(regex_error, "");
    if (result == 2) return Fail("", "Failed to parse regex pattern: " + regex);
    return Fail("", "Regex match failed for pattern: " + regex);
}

bool HasUnescapedParenthesis(const std::string& pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;  // the escaped byte; a backslash at the very end simply ends the scan
        } else if (pattern[i] == '(' || pattern[i] == ')') {
            return true;
        }
    }
    return false;
}

bool IsUsableRegex(const std::string& pattern) {
    return !HasUnescapedParenthesis(pattern) && vorn_regex_match(pattern.c_str(), "") != 2;
}

}  // namespace nuvex
