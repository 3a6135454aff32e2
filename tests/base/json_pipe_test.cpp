#include <gtest/gtest.h>

#include "base/json_file.h"
#include "tests/base/pipe_feeder.h"

namespace nuvex {

namespace {

// A pipe cannot be read twice; its text gives the same answers as the same bytes in a file.
TEST(JsonPipeTest, TextFromAPipeIsReadOnce) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"a":1.5})", ""},
        {"]", "Failed to parse JSON: Invalid value. (offset: 0)"},
        {"  ", "Failed to parse JSON: The document is empty. (offset: 2)"},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        OpResult result;
        {
            PipeFeeder pipe(c.text);
            ASSERT_TRUE(pipe.ok());
            result = LoadJson(pipe.path(), document);
        }
        EXPECT_EQ(result.msg, c.error) << c.text;
        if (result.ok) {
            EXPECT_EQ(JsonToString(document), c.text);
        }
    }
}

}  // namespace

}  // namespace nuvex
