// The main window on the real kit: the panel chosen from the saved "_mode", values restored into
// it, the command line built from them, the saved file, and the boxes of a load's notices and
// error (kept by a box sink of the test's, so no dialog waits to be closed). The end-to-end
// tests in tests/window/ drive the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/json_file.h"
#include "base/log_sink.h"
#include "exec/argument_quoting.h"
#include "kit/ui.h"
#include "tests/support/kit_environment.h"
#include "tests/support/scoped_temp_dir.h"
#include "window/main_window.h"

namespace nuvex {

namespace {

// Entry 0 has a wide component (a text box), entry 1 only narrow ones.
const char kDefinition[] = R"({"gui":[
    {"label":"Wide","command":"type %t%","components":[
        {"type":"text","label":"T","id":"t","add_quotes":true,"default":"x"}]},
    {"label":"Narrow","command":"echo %c%|%n%|%__CWD__%|%t%%%","components":[
        {"type":"check","label":"C","id":"c","value":"-c"},
        {"type":"int","label":"N","id":"n"},
        {"type":"static_text","label":"S"},
        {"type":"combo","label":"Unquoted","id":"t","add_quotes":true,
         "items":[{"label":"a"},{"label":"b b"}]}]}]})";

rapidjson::Document Parse(const char* text) {
    rapidjson::Document document;
    EXPECT_TRUE(ParseJsonText(text, document).ok) << text;
    return document;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A value with add_quotes as this build's interpreter gets it.
std::string Quoted(const std::string& value) {
    std::string quoted;
    EXPECT_TRUE(QuoteForInterpreter(value, &quoted).ok) << value;
    return quoted;
}

std::vector<std::string> log_lines;
void KeepLogLine(const std::string& text) { log_lines.push_back(text); }

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    WindowDocuments Documents() const { return CheckWindowDocuments(definition_, config_); }
    BoxSink KeepBoxes() {
        return [this](uiWindow* parent, const WindowBox& box) {
            // Boxes belong to a shown window.
            EXPECT_TRUE(parent && uiControlVisible(uiControl(parent)));
            boxes_.push_back(box);
        };
    }

    // "_mode" 1 shows entry 1; the saved "t" is an integer there (the combo's index) and a
    // string would be ignored by it.
    rapidjson::Document definition_ = Parse(kDefinition);
    rapidjson::Document config_ = Parse(R"({"t":1,"kept":[1],"c":true,"n":7,"_mode":1})");
    std::vector<WindowBox> boxes_;

  private:
    ScopedTempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(MainWindowTest, BuildsTheSavedPanelAndItsCommandLine) {
    MainWindow window(Documents(), KeepBoxes());
    const std::string cwd = std::filesystem::current_path().u8string();
    EXPECT_EQ(window.BuildCommand(), "echo -c|7|" + cwd + "|" + Quoted("b b") + "%");
    window.UpdatePanel(0);
    EXPECT_EQ(window.BuildCommand(), "type " + Quoted("x"));
}

TEST_F(MainWindowTest, SaveConfigPutsThePanelsMembersAndModeLast) {
    MainWindow window(Documents(), KeepBoxes());
    window.SaveConfig();
    // Each member is taken out, the last one moving into its place, and appended again: "c",
    // "n" and "t" in panel order, then "_mode"; "kept", which no component knows, stays.
    EXPECT_EQ(ReadFile("gui_config.json"),
              "{\n    \"n\": 7,\n    \"kept\": [\n        1\n    ],\n    \"t\": 1,\n"
              "    \"c\": true,\n    \"_mode\": 1\n}");
    window.UpdatePanel(0);
    window.SaveConfig();
    rapidjson::Document saved;
    ASSERT_TRUE(LoadJson("gui_config.json", saved).ok);
    // The text box stores its text under the same id, as a string now.
    EXPECT_EQ(JsonToString(saved), R"({"n":7,"kept":[1],"t":"x","c":true,"_mode":0})");
}

TEST_F(MainWindowTest, ShowsTheLoadsNoticesThenItsErrorBeforeThePanel) {
    WindowDocuments documents = Documents();
    documents.notices = {"first notice\n", "second notice\n"};
    documents.error = OpResult::Failure("the error");
    log_lines.clear();
    SetLogSink(KeepLogLine);
    { MainWindow window(std::move(documents), KeepBoxes()); }
    SetLogSink(nullptr);
    ASSERT_EQ(boxes_.size(), 3u);
    const WindowBox::Kind message = WindowBox::Kind::Message;
    const WindowBox::Kind error = WindowBox::Kind::Error;
    EXPECT_TRUE(boxes_[0].kind == message && boxes_[0].title == "Warning" &&
                boxes_[0].text == "first notice\n");
    EXPECT_TRUE(boxes_[1].kind == message && boxes_[1].text == "second notice\n");
    EXPECT_TRUE(boxes_[2].kind == error && boxes_[2].title == "Error" &&
                boxes_[2].text == "the error");
    ASSERT_GE(log_lines.size(), 4u);
    EXPECT_EQ(log_lines[0], "[LoadDefinition] first notice\n");
    EXPECT_EQ(log_lines[1], "[LoadDefinition] second notice\n");
    EXPECT_EQ(log_lines[2], "[LoadDefinition] Error: the error\n");
    EXPECT_EQ(log_lines[3], "[UpdatePanel] Label: Narrow\n");
}

TEST_F(MainWindowTest, ACleanLoadShowsNoBox) {
    MainWindow window(Documents(), KeepBoxes());
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace

}  // namespace nuvex
