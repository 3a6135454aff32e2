// The example definitions a new user starts from must pass the checker on this platform, and
// the shared schema cases must come out of the checker as they come out of the JSON Schema
// (schema_test.py checks the schema side of the same files).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/json_file.h"
#include "base/json_walk.h"
#include "base/log_sink.h"
#include "definition/definition_check.h"

namespace nuvex {

namespace {

const std::string kSourceDir = NUVEX_SOURCE_DIR;

void IgnoreLog(const std::string&) {}

std::vector<std::string> ExampleFiles() {
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(kSourceDir + "/examples")) {
        if (item.path().extension() == ".json") files.push_back(item.path().generic_string());
    }
    return files;
}

// The program reads a definition holding a place for each component's "type_int"; the check
// must make of it exactly what it makes of the same definition read plainly.
void ExpectSameCheckHeldOrNot(const rapidjson::Value& definition, const std::string& name) {
    rapidjson::Document plain;
    plain.CopyFrom(definition, plain.GetAllocator());
    rapidjson::Document held;
    CopyJson(definition, held, &kComponentTypePlace);
    const OpResult plain_result = CheckDefinition(plain);
    const OpResult held_result = CheckDefinition(held);
    EXPECT_EQ(held_result.ok, plain_result.ok) << name;
    EXPECT_EQ(held_result.msg, plain_result.msg) << name;
    if (plain_result.ok) {
        EXPECT_EQ(JsonToString(held), JsonToString(plain)) << name;
    }
}

TEST(ExamplesTest, EveryExamplePassesTheChecker) {
    SetLogSink(IgnoreLog);
    const std::vector<std::string> files = ExampleFiles();
    EXPECT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        rapidjson::Document definition;
        const OpResult loaded =
            LoadJsonFile(file, definition, JsonDepth::kLimited, &kComponentTypePlace);
        ASSERT_TRUE(loaded.ok) << loaded.msg;
        const OpResult checked = CheckDefinition(definition);
        EXPECT_TRUE(checked.ok) << file << ": " << checked.msg;
        EXPECT_TRUE(definition["gui"][0].HasMember("command_ids")) << file;

        rapidjson::Document text;
        ASSERT_TRUE(LoadJson(file, text).ok);
        ExpectSameCheckHeldOrNot(text, file);
    }
    SetLogSink(nullptr);
}

TEST(ExamplesTest, ComponentsThatNameTypeIntThemselvesCheckAsBefore) {
    SetLogSink(IgnoreLog);
    rapidjson::Document definition;
    ASSERT_TRUE(ParseJsonText(R"({"gui":[{"label":"G","command":"run %a% %b%","components":[
        {"type_int":"mine","label":"A","type":"text","id":"a"},
        {"label":"B","type":"combo","id":"b","item":[{"label":"x"}],"type_int":7},
        {"label":"C","type":"check","type_int":1,"id":"c","type_int":2}]}]})",
                              definition)
                    .ok);
    ExpectSameCheckHeldOrNot(definition, "type_int written by the user");
    SetLogSink(nullptr);
}

class SchemaCasesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink(IgnoreLog);
        const OpResult loaded =
            LoadJson(kSourceDir + "/tests/definition/schema_cases.json", cases_);
        ASSERT_TRUE(loaded.ok) << loaded.msg;
    }
    void TearDown() override { SetLogSink(nullptr); }

    // A document of its own for one case, as the program would load it.
    static OpResult Check(const rapidjson::Value& case_object) {
        ExpectSameCheckHeldOrNot(case_object["definition"], case_object["name"].GetString());
        rapidjson::Document definition;
        CopyJson(case_object["definition"], definition, &kComponentTypePlace);
        return CheckDefinition(definition);
    }

    rapidjson::Document cases_;
};

TEST_F(SchemaCasesTest, AcceptedCasesPass) {
    ASSERT_FALSE(cases_["accepted"].Empty());
    for (const rapidjson::Value& c : cases_["accepted"].GetArray()) {
        const OpResult result = Check(c);
        EXPECT_TRUE(result.ok) << c["name"].GetString() << ": " << result.msg;
    }
}

TEST_F(SchemaCasesTest, RejectedCasesFailWithTheirMessage) {
    ASSERT_FALSE(cases_["rejected"].Empty());
    for (const rapidjson::Value& c : cases_["rejected"].GetArray()) {
        const OpResult result = Check(c);
        EXPECT_FALSE(result.ok) << c["name"].GetString();
        EXPECT_EQ(result.msg, c["message"].GetString()) << c["name"].GetString();
    }
}

}  // namespace

}  // namespace nuvex
