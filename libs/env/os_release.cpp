// The os-release file: shell-like KEY=value lines, one assignment per line.

#include "libs/env/os_release.h"

#include <cstdio>
#include <cstring>

#include "libs/env/env_internal.h"

namespace ruvo_internal {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value text [begin, end) of one line with its quoting removed, as a new heap string.
char* Unquote(const char* begin, const char* end) {
    char* value = AllocChars(static_cast<size_t>(end - begin) + 1);
    if (!value) return nullptr;
    if (begin < end && (*begin == '"' || *begin == '\'')) {
        const char quote = *begin++;
        size_t length = 0;
        for (const char* p = begin; p < end && *p != quote; ++p) {
            if (quote == '"' && *p == '\\' && p + 1 < end && strchr("\\\"$`", p[1])) ++p;
            value[length++] = *p;
        }
    } else {
        while (end > begin && IsBlank(end[-1])) --end;
        memcpy(value, begin, static_cast<size_t>(end - begin));
    }
    return value;
}

// The whole of a small text file as a new heap string; NULL if it cannot be read.
char* ReadSmallFile(const char* path) {
    const size_t limit = 64 * 1024;  // os-release files are a few hundred bytes
    FILE* file = std::fopen(path, "r");
    if (!file) return nullptr;
    char* text = AllocChars(limit + 1);
    if (text) std::fread(text, 1, limit, file);
    std::fclose(file);
    return text;
}

}  // namespace

char* OsReleaseValue(const char* text, const char* key) {
    const size_t key_length = strlen(key);
    Block<char> value;
    for (const char* line = text; *line;) {
        const char* end = strchr(line, '\n');
        if (!end) end = line + strlen(line);
        if (strncmp(line, key, key_length) == 0 && line[key_length] == '=') {
            value.reset(Unquote(line + key_length + 1, end));
        }
        line = *end ? end + 1 : end;
    }
    if (value && value.get()[0] == '\0') return nullptr;
    return value.release();
}

char* OsReleasePrettyName() {
    // The file's documented places: /etc first, /usr/lib when /etc has none.
    Block<char> text(ReadSmallFile("/etc/os-release"));
    if (!text) text.reset(ReadSmallFile("/usr/lib/os-release"));
    return text ? OsReleaseValue(text.get(), "PRETTY_NAME") : nullptr;
}

}  // namespace ruvo_internal
