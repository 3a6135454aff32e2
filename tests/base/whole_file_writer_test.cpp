#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

bool WriteWhole(WholeFileWriter& writer, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), writer.file()) == bytes.size();
}

std::vector<std::string> NamesIn(const ScopedTempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

// Names up to the system's limit of 255 bytes: the temporary name must not grow with them.
TEST(WholeFileWriterTest, LongestNamesAreWritten) {
    ScopedTempDir dir;
    for (size_t length : {200, 246, 250, 255}) {
        std::string target = dir.File(std::string(length, 'n'));
        WholeFileWriter writer;
        ASSERT_TRUE(writer.Open(target)) << length;
        WriteWhole(writer, "new");
        EXPECT_TRUE(writer.Commit()) << length;
        EXPECT_EQ(ReadBytes(target), "new") << length;
    }
}

// Two writes of one target at once: each commit leaves the target whole, one or the other.
TEST(WholeFileWriterTest, WritesAtOnceNeverMix) {
    ScopedTempDir dir;
    std::string target = dir.File("out.exe");
    const std::string first(100000, 'a'), second(70000, 'b');
    WholeFileWriter one, two;
    ASSERT_TRUE(one.Open(target));
    ASSERT_TRUE(two.Open(target));
    WriteWhole(one, first);
    WriteWhole(two, second);
    ASSERT_TRUE(one.Commit());
    EXPECT_EQ(ReadBytes(target), first);
    bool second_done = two.Commit();
    EXPECT_EQ(ReadBytes(target), second_done ? second : first);
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"out.exe"});
}

// A write killed before its commit leaves its temporary file; the next write of the same target
// removes it. A file of the pattern that a live writer holds, and another target's, stay.
TEST(WholeFileWriterTest, NextWriteRemovesLeftoversOfKilledWrites) {
    ScopedTempDir dir;
    std::string target = dir.File("gui_config.json");
    std::string leftover = dir.File(TempNamePrefix("gui_config.json") + "0badf00d.tmp");
    std::string other = dir.File(TempNamePrefix("other.json") + "0badf00d.tmp");
    WriteBytes(leftover, "killed");
    WriteBytes(other, "another target's");
    WholeFileWriter live;
    ASSERT_TRUE(live.Open(target));
    WholeFileWriter next;
    ASSERT_TRUE(next.Open(target));
    WriteWhole(next, "new");
    ASSERT_TRUE(next.Commit());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(leftover)));
    EXPECT_EQ(ReadBytes(other), "another target's");
    EXPECT_EQ(NamesIn(dir).size(), 3u);  // the target, the other leftover and the live file
    WriteWhole(live, "live");
    EXPECT_TRUE(live.Commit());
    EXPECT_EQ(ReadBytes(target), "live");
}

}  // namespace

}  // namespace nuvex
