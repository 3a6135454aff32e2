/*
 * Checks how ExeContainer keeps a JSON document in a block behind an executable, by comparing
 * files in a temporary directory byte for byte. Read finds the block through the last eight bytes
 * of the file, validates it and fills json and exe_size. Write copies the first exe_size bytes of
 * exe_path to the target and appends a block only for an object with members. A Write normally
 * follows a Read, which supplies exe_path and exe_size, and a successful Write moves exe_path to
 * the target. The expected bytes come from a separate encoder here, not from the container.
 */
#include "container/exe_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/json_file.h"
#include "base/text_hash.h"
#include "tests/support/failing_writes.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

// Puts the lowest byte first by shifting, so the result does not depend on the host's byte order:
// 2150 is 0x0866 and becomes 66 08 00 00.
std::string U32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// Brings the end of the text to a multiple of 8; the 12 covers magic, size and hash. For 489984
// and 2150 the sum 492146 leaves 2, so 6 bytes follow. The outer % 8 turns a full 8 into 0 when
// the text already ends on a boundary.
uint32_t PaddingAfter(uint32_t exe_size, size_t text_size) {
    return (8 - (exe_size + 12 + text_size) % 8) % 8;
}

// The block the container must append after an executable of `exe_size` bytes.
std::string Block(uint32_t exe_size, const std::string& text) {
    uint32_t padding = PaddingAfter(exe_size, text.size());
    // The back offset leads from the end of the file to the start of the block, so it spans the
    // text, the padding, the 12-byte header and the 8-byte trailer.
    int32_t back = -static_cast<int32_t>(text.size() + padding + 20);
    // The size field leaves out the padding and the hash covers the text alone.
    return "JSON" + U32(text.size()) + U32(TextHash(text)) + text + std::string(padding, '\0') +
           U32(static_cast<uint32_t>(back)) + "JSON";
}

// The letters A to W repeat, so the content has no NUL and never spells the magic: J is followed
// by K. Pieces quoted in error messages can be predicted from their offset.
std::string FakeExe(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 23);
    return bytes;
}

class ExeContainerTest : public ::testing::Test {
  protected:
    // Each call writes the same app.exe, so within one test a later call replaces the source of an
    // earlier container.
    std::string Exe(const std::string& bytes) {
        std::string path = dir.File("app.exe");
        WriteBytes(path, bytes);
        return path;
    }
    ScopedTempDir dir;
};

// The values follow 32-bit FNV-1: multiply by 16777619, then XOR the byte in, starting from
// 2166136261. Bytes enter as signed chars, so the second case ends with 0xE9896054 ^ 0xFFFFFFA9 =
// 0x16769FFD. Widening them as unsigned would change the hash of text outside ASCII.
TEST(TextHashTest, SignExtendsHighBytes) {
    EXPECT_EQ(TextHash("abc"), 0x439C2F4Bu);
    EXPECT_EQ(TextHash("\xC3\xA9"), 0x16769FFDu);
    EXPECT_EQ(TextHash(""), 2166136261u);
}

TEST_F(ExeContainerTest, FileWithoutBlockKeepsDocument) {
    // Sizes 0 and 3 cannot even hold the closing magic, and 4 has no room for a back offset before
    // it. Such files count as executable throughout.
    for (size_t size : {0, 3, 4, 100}) {
        ExeContainer container;
        ASSERT_TRUE(container.Read(Exe(FakeExe(size))).ok) << size;
        EXPECT_EQ(container.exe_size, size);
        EXPECT_TRUE(container.json.IsObject());
        EXPECT_EQ(container.json.MemberCount(), 0u);
    }
}

TEST_F(ExeContainerTest, WritesTheDocumentedLayout) {
    // A 2150-byte text after a 489,984-byte executable takes 6 padding bytes.
    const std::string text = "{\"a\":\"" + std::string(2142, 'x') + "\"}";
    ASSERT_EQ(text.size(), 2150u);
    const std::string exe = FakeExe(489984);

    ExeContainer container;
    ASSERT_TRUE(container.Read(Exe(exe)).ok);
    // The text is already in the compact form that Write produces, so the block can be compared
    // with it byte for byte.
    ParseJsonText(text.c_str(), container.json);
    std::string out = dir.File("out.exe");
    OpResult result = container.Write(out);
    ASSERT_TRUE(result.ok) << result.msg;
    EXPECT_EQ(container.exe_path, out);

    std::string written = ReadBytes(out);
    EXPECT_EQ(PaddingAfter(489984, 2150), 6u);
    EXPECT_EQ(written.size(), 489984u + 2150 + 6 + 20);
    EXPECT_EQ(written, exe + Block(489984, text));
    EXPECT_EQ(written.substr(written.size() - 8, 4), U32(static_cast<uint32_t>(-2176)));
}

TEST_F(ExeContainerTest, ReadsBackWhatItWrote) {
    // The sizes leave remainders 0, 1 and 7 modulo 8, so the padding varies while the finished
    // file stays a multiple of 8.
    for (size_t exe_size : {0, 1, 7, 8, 1000}) {
        ExeContainer writer;
        ASSERT_TRUE(writer.Read(Exe(FakeExe(exe_size))).ok);
        ParseJsonText(u8R"({"gui":[{"label":"Caf\u00e9 é"}],"n":1.5})", writer.json);
        std::string out = dir.File("round.exe");
        ASSERT_TRUE(writer.Write(out).ok);
        EXPECT_EQ(ReadBytes(out).size() % 8, 0u);

        ExeContainer reader;
        OpResult result = reader.Read(out);
        ASSERT_TRUE(result.ok) << result.msg;
        EXPECT_EQ(reader.exe_size, exe_size);
        EXPECT_TRUE(reader.json == writer.json);
    }
}

TEST_F(ExeContainerTest, ReadRejectsDamagedBlocks) {
    const std::string exe = FakeExe(64);
    const std::string text = R"({"a":1})";
    // The magic sits at 64, the size at 68, the hash at 72 and the text at 76. Seven text bytes
    // and 5 of padding end at 88, where the back offset starts, and the file is 96 bytes long.
    const std::string good = exe + Block(64, text);
    auto with = [&](size_t at, const std::string& bytes) {
        return good.substr(0, at) + bytes + good.substr(at + bytes.size());
    };
    const size_t back_at = good.size() - 8;
    // File size plus back offset gives the block start: 96 - 86 = 10 lands on KLMN, 96 + 8 = 104
    // is past the end, and 96 - 1000 wraps to 4294966392 in the message. A NUL in the text is
    // reported ahead of the hash it also spoils. The hash message shows the stored hash, not the
    // one computed from the changed text.
    struct Case {
        std::string name, bytes, message;
    } cases[] = {
        {"back offset before the start", with(back_at, U32(static_cast<uint32_t>(-1000))),
         "Unexpected exe size. (" + std::to_string(uint32_t(good.size() - 1000)) + ")"},
        {"back offset past the end", with(back_at, U32(8)),
         "Unexpected exe size. (" + std::to_string(good.size() + 8) + ")"},
        {"no magic at the block start", with(back_at, U32(static_cast<uint32_t>(-86))),
         "Invalid magic. (" + exe.substr(10, 4) + ")"},
        {"magic cut at a NUL", with(64, std::string("JS\0N", 4)), "Invalid magic. (JS)"},
        {"size beyond the file", with(68, U32(100)), "Unexpected json size. (100)"},
        {"size over the limit", with(68, U32(1000000)), "Unexpected json size. (1000000)"},
        {"NUL inside the text", with(76 + 2, std::string(1, '\0')), "Unexpected char detected."},
        {"changed text byte", with(76 + 5, "2"),
         "Invalid JSON hash. (" + std::to_string(TextHash(text)) + ")"},
    };
    for (const Case& c : cases) {
        ExeContainer container;
        OpResult result = container.Read(Exe(c.bytes));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.msg, c.message) << c.name;
    }
}

TEST_F(ExeContainerTest, ReadReportsMalformedJsonWithCorrectHash) {
    ExeContainer container;
    // The hash matches the broken text, so Read gets as far as the parser. Offset 5 is the closing
    // brace, where a value should start.
    OpResult result = container.Read(Exe(FakeExe(16) + Block(16, "{\"a\":}")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to parse JSON: Invalid value. (offset: 5)");
}

// A definition nested past the limit gives the parse-error message, however deep: the longest
// block nests half a million levels.
TEST_F(ExeContainerTest, ReadRefusesTooDeepDefinitions) {
    // The text takes 5 + 2 * 499990 + 1 = 999986 bytes, which the size check still accepts.
    const size_t depth = 499990;
    std::string text = "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    ExeContainer container;
    OpResult result = container.Read(Exe(FakeExe(64) + Block(64, text)));
    // The object is level 1 and the arrays begin at offset 5, so the bracket at 103 opens level
    // 100 and the one at 104 is the first too many.
    EXPECT_EQ(result.msg,
              "Failed to parse JSON: The document nests deeper than 100 levels. (offset: 104)");
    EXPECT_TRUE(container.json.IsObject() && container.json.MemberCount() == 0);
}

// Lengths are 32 bits in the layout; a longer file is refused, not cut to its low 32 bits.
TEST_F(ExeContainerTest, ReadRefusesFilesBeyond4GiB) {
    std::string path = Exe("MZ");
    std::error_code error;
    // Cut to 32 bits, this length would be 1 and pass for a one-byte executable.
    std::filesystem::resize_file(std::filesystem::u8path(path), 0x100000001ull, error);
    if (error) GTEST_SKIP() << "no sparse file of 4 GiB here: " << error.message();
    ExeContainer container;
    OpResult result = container.Read(path);
    std::filesystem::remove(std::filesystem::u8path(path));
    EXPECT_EQ(result.msg, "Unexpected exe size. (4294967297)");
}

TEST_F(ExeContainerTest, ReadOfMissingFile) {
    ExeContainer container;
    std::string missing = dir.File("missing.exe");
    OpResult result = container.Read(missing);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.msg, "Failed to open " + missing);
    // The path is stored even when the open fails, so a filled exe_path is no sign of success.
    EXPECT_EQ(container.exe_path, missing);
}

TEST_F(ExeContainerTest, WriteReplacesOrDropsAnExistingBlock) {
    const std::string exe = FakeExe(333);
    struct Case {
        const char* json;  // nullptr: an empty object
        bool has_block;
    } cases[] = {{R"({"new":true})", true}, {nullptr, false}, {"[1,2]", false}, {"{}", false}};
    for (const Case& c : cases) {
        ExeContainer container;
        // The source has a block of its own, and exe_size stops before it. Write copies only that
        // far, so the old block cannot end up in front of the new one, and saving an empty
        // document removes it.
        ASSERT_TRUE(container.Read(Exe(exe + Block(333, R"({"old":1})"))).ok);
        ASSERT_EQ(container.exe_size, 333u);
        if (c.json)
            ParseJsonText(c.json, container.json);
        else
            container.json.SetObject();
        std::string out = dir.File("out.exe");
        ASSERT_TRUE(container.Write(out).ok);
        EXPECT_EQ(ReadBytes(out), c.has_block ? exe + Block(333, c.json) : exe) << c.json;
    }
}

TEST_F(ExeContainerTest, ReplacingATargetLeavesNothingBesideIt) {
    ExeContainer container;
    ASSERT_TRUE(container.Read(Exe(FakeExe(700))).ok);
    ParseJsonText(R"({"x":"new"})", container.json);
    std::string out = dir.File("out.exe");
    WriteBytes(out, "previous");
    // A side file left by an interrupted run must neither hinder the replacement nor survive it.
    WriteBytes(out + ".nuvex-old", "left by a crash");
    ASSERT_TRUE(container.Write(out).ok);
    EXPECT_EQ(ReadBytes(out), FakeExe(700) + Block(700, R"({"x":"new"})"));

    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::u8path(dir.File(""))))
        names.push_back(entry.path().filename().u8string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"app.exe", "out.exe"}));
}

TEST_F(ExeContainerTest, WritingTwiceGivesIdenticalFiles) {
    ExeContainer container;
    ASSERT_TRUE(container.Read(Exe(FakeExe(5))).ok);
    ParseJsonText(R"({"x":"abc"})", container.json);
    std::string first = dir.File("first.exe"), second = dir.File("second.exe");
    ASSERT_TRUE(container.Write(first).ok);
    // The first Write moved exe_path to first.exe; setting it back makes both runs copy from the
    // same source.
    container.exe_path = dir.File("app.exe");
    ASSERT_TRUE(container.Write(second).ok);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(ExeContainerTest, WriteFailures) {
    std::string exe = Exe(FakeExe(100));
    std::string folder = dir.File("folder");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    {
        ExeContainer container;
        container.exe_path = dir.File("missing.exe");
        OpResult result = container.Write(dir.File("out.exe"));
        EXPECT_EQ(result.msg, "Failed to open a file. (" + dir.File("missing.exe") + ")");
    }
    {
        ExeContainer container;
        ASSERT_TRUE(container.Read(exe).ok);
        EXPECT_EQ(container.Write(folder).msg, "Failed to open a file. (" + folder + ")");
    }
    {
        ExeContainer container;
        ASSERT_TRUE(container.Read(exe).ok);
        // The source has only 100 bytes, so the copy runs short, and no partial target may remain.
        container.exe_size = 200;
        std::string out = dir.File("short.exe");
        EXPECT_EQ(container.Write(out).msg, "Failed to copy the original executable (" + out + ")");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(out)));
    }
    {
        ExeContainer container;
        ASSERT_TRUE(container.Read(exe).ok);
        container.exe_size = 90;  // what follows is not a block
        // Write looks at the bytes behind exe_size before leaving them out: they must begin with
        // the magic. Here they begin with VWAB, since 90 % 23 = 21 is V, and the write is refused
        // instead of dropping them.
        EXPECT_EQ(container.Write(dir.File("out.exe")).msg,
                  "Invalid magic. (" + FakeExe(100).substr(90, 4) + ")");
    }
    {
        ExeContainer container;
        ASSERT_TRUE(container.Read(exe).ok);
        // Six bytes before the run and two after it make exactly 1000000, which is already too
        // long.
        std::string big = "{\"a\":\"" + std::string(999992, 'x') + "\"}";
        ParseJsonText(big.c_str(), container.json);
        EXPECT_EQ(container.Write(dir.File("out.exe")).msg, "Unexpected json size. (1000000)");
    }
}

}  // namespace

namespace {

TEST_F(ExeContainerTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    std::string exe = Exe(FakeExe(50000));
    std::string out = dir.File("out.exe");
    WriteBytes(out, "previous");
    ExeContainer container;
    ASSERT_TRUE(container.Read(exe).ok);
    ParseJsonText(R"({"a":1})", container.json);
    {
        // The inner scope destroys the helper before the checks below touch the files.
        FailingWrites full_disk(4096);
        if (!full_disk.active()) GTEST_SKIP() << "no way to make writes fail here";
        EXPECT_EQ(container.Write(out).msg, "Failed to write a file. (" + out + ")");
    }
    EXPECT_EQ(ReadBytes(out), "previous");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(out + ".nuvex-tmp")));
}

TEST_F(ExeContainerTest, ReadOnlyTargetIsRefusedAndKept) {
    std::string exe = Exe(FakeExe(100));
    std::string out = dir.File("readonly.exe");
    WriteBytes(out, "previous");
    std::filesystem::permissions(
        std::filesystem::u8path(out),
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // Permission bits do not bind every user, so a real open decides. The mode in | out neither
    // creates nor truncates, which leaves "previous" intact.
    if (std::fstream(std::filesystem::u8path(out), std::ios::in | std::ios::out).is_open()) {
        GTEST_SKIP() << "this user may write read-only files";
    }
    ExeContainer container;
    ASSERT_TRUE(container.Read(exe).ok);
    OpResult result = container.Write(out);
    // Write access returns before the checks, because Windows refuses to delete a read-only file.
    std::filesystem::permissions(std::filesystem::u8path(out), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.msg, "Failed to open a file. (" + out + ")");
    EXPECT_EQ(ReadBytes(out), "previous");
}

}  // namespace

}  // namespace nuvex
