#pragma once

#include <rapidjson/document.h>

#include <string>

namespace nuvex {

// The input rules of one component, read from its "validator" object. Evaluate applies the
// rules that are on in a fixed order (not_empty, wildcard, regex, exist) and keeps the message
// of the first one that fails in error_text.
class Validator {
  public:
    // Every rule off: validation always passes.
    Validator() = default;
    // `validator` is the component's checked "validator" object.
    explicit Validator(const rapidjson::Value& validator);

    // True when every rule that is on passes; error_text is then empty. Otherwise error_text
    // holds the failing rule's message. The text is only read.
    bool Evaluate(const std::string& text);

    std::string regex;
    std::string wildcard;
    bool not_empty = false;
    bool exist = false;
    std::string regex_error;
    std::string wildcard_error;
    std::string not_empty_error;
    std::string exist_error;
    std::string error_text;

  private:
    bool Fail(const std::string& custom, std::string built_in);
    bool CheckRegex(const std::string& text);
};

// True when `pattern` holds a "(" or ")" that no backslash escapes, inside brackets too. The
// matcher has no grouping and would take them as literals, so an author who wrote a group would
// silently get a different rule; such a pattern is refused instead.
bool HasUnescapedParenthesis(const std::string& pattern);

// True when `pattern` is one the regex rule can use: it has no unescaped parenthesis and the
// matcher compiles it. A definition's own patterns are checked with it when it is loaded.
bool IsUsableRegex(const std::string& pattern);

}  // namespace nuvex
