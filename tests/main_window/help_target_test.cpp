/*
 * Checks how a help entry in JSON becomes a target to open, or an error that refuses it. Resolve
 * parses the entry and hands it to ResolveHelpTarget, and an empty error in the result means that
 * the target can go on to OpenerTarget. ForbiddenCharacterError is tested apart from that path, on
 * plain strings.
 */
#include "window/help_target.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/json_file.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

HelpTarget Resolve(const std::string& entry) {
    rapidjson::Document document;
    EXPECT_TRUE(ParseJsonText(entry.c_str(), document).ok) << entry;
    return ResolveHelpTarget(document);
}

TEST(ResolveHelpTarget, Addresses) {
    const struct {
        const char* url;
        const char* target;
        const char* error;
    } cases[] = {
        {"example.com/docs", "https://example.com/docs", ""},
        {"http://example.com", "http://example.com", ""},
        {"https://example.com?a=1&b=2", "https://example.com?a=1&b=2", ""},
        {"file:///C:/x.txt", "file:///C:/x.txt",
         "Use 'file' type for a path, not 'url' type. (file:///C:/x.txt)"},
        {"HTTPS://example.com", "HTTPS://example.com",
         "Unsupported scheme detected. It should be http or https. (HTTPS)"},
        {"ftp://a://b", "ftp://a://b",
         "Unsupported scheme detected. It should be http or https. (ftp)"},
    };
    for (const auto& c : cases) {
        const HelpTarget help =
            Resolve(std::string(R"({"label":"L","type":"url","url":")") + c.url + "\"}");
        EXPECT_EQ(help.prefix, "[OpenURL] ");
        EXPECT_EQ(help.target, c.target);
        EXPECT_EQ(help.error, c.error) << c.url;
        if (help.error.empty()) {
            EXPECT_EQ(OpenerTarget(help), c.target);
        }
    }
}

TEST(ResolveHelpTarget, FilesResolveToTheirFullPath) {
    ScopedTempDir dir;
    const std::string file = dir.File("read_me.txt");
    WriteBytes(file, "x");
    const std::string full = std::filesystem::absolute(std::filesystem::u8path(file)).u8string();
    // Builds the entry through the document's own calls, not from text, so the backslashes of a
    // Windows path need no JSON escaping.
    auto resolve = [](const std::string& path) {
        rapidjson::Document entry(rapidjson::kObjectType);
        entry.AddMember("type", "file", entry.GetAllocator());
        entry.AddMember("path", rapidjson::Value(path.c_str(), entry.GetAllocator()),
                        entry.GetAllocator());
        return ResolveHelpTarget(entry);
    };

    const HelpTarget found = resolve(file);
    EXPECT_EQ(found.prefix, "[OpenFile] ");
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(found.target, full);
    EXPECT_EQ(OpenerTarget(found), "file:" + full);

    // A missing file has no resolved path; a folder is shown with its own.
    EXPECT_EQ(resolve(dir.File("missing.txt")).error, "File does not exist. ()");
    const std::string folder = std::filesystem::absolute(dir.path()).u8string();
    EXPECT_EQ(resolve(folder).error, "File does not exist. (" + folder + ")");
}

TEST(ForbiddenCharacterError, RefusesBlanksAndShellCharacters) {
    // The message spells \r and \n as a backslash and a letter, while the targets below hold the
    // real control characters.
    const std::string message =
        "URL should NOT contains ' ', ';', '|', '&', '\\r', nor '\\n'.\nURL: ";
    for (const char* target : {"https://a b", "https://a;b", "https://a|b", "https://a?x&y",
                               "https://a\rb", "https://a\nb", "file:C:\\My Files\\x.txt"}) {
        EXPECT_EQ(ForbiddenCharacterError(target), message + target) << target;
    }
    // An empty target has no forbidden character and passes.
    for (const char* target : {"https://example.com/a?b=c#d", "file:C:\\x\\y.txt", ""}) {
        EXPECT_EQ(ForbiddenCharacterError(target), "") << target;
    }
}

}  // namespace

}  // namespace nuvex
