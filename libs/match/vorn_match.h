/* A regular-expression and wildcard matcher for UTF-8 text with a plain C interface.
 *
 * Both functions take NUL-terminated UTF-8 strings and answer with an integer; they print
 * nothing, throw nothing and never touch the heap. A character is one UTF-8 sequence of one to
 * four bytes; a malformed sequence makes the attempt that meets it fail.
 *
 * vorn_regex_match compiles its pattern into static storage, where a call with the pattern of
 * the call before finds it compiled, so it must not run on two threads at once nor be
 * re-entered. Its time grows with the pattern's token count times
 * the text's length, whatever the pattern. vorn_wildcard_match keeps no state. */
#ifndef VORN_MATCH_H
#define VORN_MATCH_H

#ifdef _WIN32
#define VORN_API __declspec(dllexport)
#else
#define VORN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 0 when the expression matches somewhere in text, 1 when it matches nowhere or an argument is
 * NULL, 2 when the pattern cannot be compiled. The dialect: . ^ $ ? * + {m} {m,} {m,n}
 * [set] [^set] \d \D \w \W \s \S, a backslash before any other character for that character,
 * and | between whole alternatives (there is no grouping; parentheses are literals). At most 29
 * tokens, and all bracket sets of one pattern share 39 bytes. A quantifier must follow a token
 * that stands for one character; at the start of an alternative, after an anchor or after
 * another quantifier it is a compile failure. */
VORN_API int vorn_regex_match(const char* pattern, const char* text);

/* 0 when the wildcard pattern matches the whole text, 1 otherwise (also for NULL or malformed
 * UTF-8). * matches any run of characters, ? exactly one; everything else matches itself,
 * case-sensitively. There is no escape character. */
VORN_API int vorn_wildcard_match(const char* pattern, const char* text);

#ifdef __cplusplus
}
#endif

#endif /* VORN_MATCH_H */
