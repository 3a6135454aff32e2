// Where the window's definition and saved values come from: the definition embedded in the
// executable, else gui_definition.json, else the built-in one; the notices, the error and the
// log lines each way gives.
#include "startup/window_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/json_file.h"
#include "base/json_member.h"
#include "base/log_sink.h"
#include "container/exe_container.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

constexpr char kNoEmbedded[] = "";
constexpr char kDamaged[] = "damaged";
constexpr char kFolder[] = "a folder";

constexpr char kEmbedded[] = R"({"gui":[{"label":"Embedded","components":[],"command":"e"}]})";
constexpr char kFile[] = R"({"gui":[{"label":"File","components":[],"command":"f"}]})";
constexpr char kDefaultLabel[] = "Default GUI";

constexpr char kFound[] = "[LoadDefinition] Found JSON in the executable.\n";
constexpr char kNotEmbedded[] = "[LoadDefinition] Embedded JSON not found.\n";
constexpr char kFromFile[] = "[LoadDefinition] Loaded gui_definition.json\n";
constexpr char kBadMagic[] = "[LoadDefinition] ERROR: Invalid magic. (ABCD)\n";
constexpr char kShadowWarning[] =
    "WARNING: Using embedded JSON. gui_definition.json was ignored.\n";

std::vector<std::string> log_lines;
void KeepLogLine(const std::string& text) { log_lines.push_back(text); }

struct Case {
    const char* name;
    const char* embedded;  // the JSON text in the executable, kNoEmbedded or kDamaged
    const char* file;      // gui_definition.json's text, kFolder, or null for none
    std::vector<std::string> log;
    std::vector<std::string> notices;
    const char* error;  // empty when the user's definition is used
    const char* label;  // of the first GuiEntry of the definition handed over
};

const Case kCases[] = {
    {"embedded, no file", kEmbedded, nullptr, {kFound}, {}, "", "Embedded"},
    {"embedded shadows the file", kEmbedded, kFile, {kFound}, {kShadowWarning}, "", "Embedded"},
    // The file is not read when the executable carries a definition, so a broken one is
    // harmless, and an embedded one that fails its check does not fall back to the file.
    {"embedded shadows a broken file",
     kEmbedded,
     "{oops",
     {kFound},
     {kShadowWarning},
     "",
     "Embedded"},
    {"embedded fails its check",
     R"({"gui":[]})",
     kFile,
     {kFound},
     {kShadowWarning},
     R"(The size of ["gui"] should NOT be zero.)",
     kDefaultLabel},
    {"from the file", kNoEmbedded, kFile, {kNotEmbedded, kFromFile}, {}, "", "File"},
    {"no definition anywhere",
     kNoEmbedded,
     nullptr,
     {kNotEmbedded},
     {},
     "gui_definition.json not found.",
     kDefaultLabel},
    {"a folder is no file",
     kNoEmbedded,
     kFolder,
     {kNotEmbedded},
     {},
     "gui_definition.json not found.",
     kDefaultLabel},
    {"broken file",
     kNoEmbedded,
     "{oops",
     {kNotEmbedded, kFromFile},
     {},
     "Failed to parse JSON: Missing a name for object member. (offset: 1)",
     kDefaultLabel},
    {"file fails its check",
     kNoEmbedded,
     R"({"gui":[]})",
     {kNotEmbedded, kFromFile},
     {},
     R"(The size of ["gui"] should NOT be zero.)",
     kDefaultLabel},
    {"damaged container, file loads", kDamaged, kFile, {kBadMagic, kFromFile}, {}, "", "File"},
    {"damaged container, no file",
     kDamaged,
     nullptr,
     {kBadMagic},
     {},
     "gui_definition.json not found.",
     kDefaultLabel},
};

// An executable of plain bytes in `dir`, with a block carrying `json` when it is not empty.
std::string Executable(const ScopedTempDir& dir, const std::string& json) {
    const std::string plain = dir.File("plain.exe");
    WriteBytes(plain, std::string(1000, 'x'));
    if (json.empty()) return plain;
    ExeContainer container;
    EXPECT_TRUE(container.Read(plain).ok);
    EXPECT_TRUE(ParseJsonText(json.c_str(), container.json).ok) << json;
    const std::string carrier = dir.File("carrier.exe");
    EXPECT_TRUE(container.Write(carrier).ok);
    return carrier;
}

// A block whose end says it starts where no block magic is.
std::string DamagedExecutable(const ScopedTempDir& dir) {
    const std::string path = dir.File("damaged.exe");
    WriteBytes(path, std::string(1000, 'x') + "ABCD" + std::string("\xF4\xFF\xFF\xFF", 4) + "JSON");
    return path;
}

// The case's files in `dir`, which is also the folder of the documents.
DocumentSources Sources(const ScopedTempDir& dir, const Case& c) {
    if (c.file == kFolder) {
        std::filesystem::create_directory(dir.path() / "gui_definition.json");
    } else if (c.file) {
        WriteBytes(dir.File("gui_definition.json"), c.file);
    }
    const std::string exe =
        c.embedded == kDamaged ? DamagedExecutable(dir) : Executable(dir, c.embedded);
    return DocumentSources{exe, dir.path().u8string()};
}

std::string FirstLabel(const rapidjson::Value& definition) {
    return GetStringOr(definition["gui"][0], "label", "");
}

// Each line the program logs goes here while a test runs.
class WindowDocumentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log_lines.clear();
        SetLogSink(KeepLogLine);
    }
    void TearDown() override { SetLogSink(nullptr); }
};

TEST_F(WindowDocumentsTest, FindsTheDefinition) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        const DocumentSources sources = Sources(dir, c);
        log_lines.clear();
        const WindowDocuments documents = LoadWindowDocuments(sources);
        EXPECT_EQ(log_lines, c.log);
        EXPECT_EQ(documents.notices, c.notices);
        EXPECT_EQ(documents.error.ok, std::string(c.error).empty());
        EXPECT_EQ(documents.error.msg, c.error);
        EXPECT_EQ(FirstLabel(documents.definition), c.label);
        // What the window is handed is checked: the command is parsed.
        EXPECT_TRUE(documents.definition["gui"][0].HasMember("command_splitted"));
        EXPECT_TRUE(documents.config.IsObject());
        EXPECT_EQ(documents.config.MemberCount(), 0u);
    }
}

struct ConfigCase {
    const char* name;
    const char* file;  // gui_config.json's text, kFolder, or null for none
    const char* config;
};

TEST_F(WindowDocumentsTest, ReadsTheSavedValuesOrStartsEmpty) {
    const ConfigCase cases[] = {
        {"saved values", R"({"a":"x","_mode":1})", R"({"a":"x","_mode":1})"},
        {"no file", nullptr, "{}"},
        {"a folder", kFolder, "{}"},
        {"broken file", R"({"a":)", "{}"},
        {"not an object", "[1,2]", "{}"},
        {"empty file", "", "{}"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        WriteBytes(dir.File("gui_definition.json"), kFile);
        if (c.file == kFolder) {
            std::filesystem::create_directory(dir.path() / "gui_config.json");
        } else if (c.file) {
            WriteBytes(dir.File("gui_config.json"), c.file);
        }
        const WindowDocuments documents =
            LoadWindowDocuments(DocumentSources{Executable(dir, ""), dir.path().u8string()});
        EXPECT_EQ(JsonToString(documents.config), c.config);
        // Saved values that cannot be read are no error: the definition is still the file's.
        EXPECT_TRUE(documents.error.ok) << documents.error.msg;
        EXPECT_EQ(FirstLabel(documents.definition), "File");
    }
}

TEST_F(WindowDocumentsTest, DocumentsInHandAreCheckedTheSameWay) {
    rapidjson::Document definition;
    rapidjson::Document config;
    ASSERT_TRUE(ParseJsonText(kFile, definition).ok);
    ASSERT_TRUE(ParseJsonText(R"({"a":1})", config).ok);
    const WindowDocuments checked = CheckWindowDocuments(definition, config);
    EXPECT_TRUE(checked.error.ok);
    EXPECT_EQ(FirstLabel(checked.definition), "File");
    EXPECT_TRUE(checked.definition["gui"][0].HasMember("command_splitted"));
    EXPECT_EQ(JsonToString(checked.config), R"({"a":1})");
    EXPECT_TRUE(log_lines.empty());

    ASSERT_TRUE(ParseJsonText(R"({"gui":[]})", definition).ok);
    config.SetArray();
    const WindowDocuments fallen_back = CheckWindowDocuments(definition, config);
    EXPECT_EQ(fallen_back.error.msg, R"(The size of ["gui"] should NOT be zero.)");
    EXPECT_EQ(FirstLabel(fallen_back.definition), kDefaultLabel);
    EXPECT_EQ(JsonToString(fallen_back.config), "{}");
}

}  // namespace

}  // namespace nuvex
