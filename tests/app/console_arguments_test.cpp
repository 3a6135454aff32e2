/*
 * Tests the two steps that turn program arguments into a command to run. ParseCommandLine reads
 * the words into a command, two paths and a force flag, leaving unnamed paths empty. ResolvePaths
 * then fills the gaps with defaults, makes the paths full and refuses the running executable as a
 * target.
 */
#include "app/console_arguments.h"

#include <gtest/gtest.h>

#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

// The program's own name takes index 0, as in argv, so the command under test is at index 1.
std::vector<std::string> Args(std::initializer_list<const char*> rest) {
    std::vector<std::string> args{"nuvex"};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// An option with a path takes the next argument whatever it looks like, so -j -x gives the path
// "-x" and leaves force false. A repeated option keeps its last value: -j a --json b ends as "b".
TEST(ParseCommandLineTest, AcceptedLines) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::string json, exe;
        bool force;
    } cases[] = {
        {Args({"merge"}), Command::Merge, "", "", false},
        {Args({"--m", "---j", "a.json"}), Command::Merge, "a.json", "", false},
        {Args({"s", "-e", "x.exe", "-f"}), Command::Split, "", "x.exe", true},
        {Args({"-v", "--force"}), Command::Ver, "", "", true},
        {Args({"h", "-y"}), Command::Help, "", "", true},
        {Args({"merge", "-j", "-x"}), Command::Merge, "-x", "", false},
        {Args({"merge", "-j", "a", "--json", "b", "-exe", "c"}), Command::Merge, "b", "c", false},
    };
    for (const Case& c : cases) {
        CommandLineResult result = ParseCommandLine(c.args);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.line.command, c.command);
        EXPECT_EQ(result.line.json_path, c.json);
        EXPECT_EQ(result.line.new_exe_path, c.exe);
        EXPECT_EQ(result.line.force, c.force);
    }
}

// Names match by case, and the first word must be a command, so a leading -j counts as an unknown
// command. Those messages end without a line feed; the option messages have one.
TEST(ParseCommandLineTest, RefusedLines) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {Args({"MERGE"}), "Error: Unknown command detected. (MERGE)"},
        {Args({"-j", "x.json"}), "Error: Unknown command detected. (-j)"},
        {Args({""}), "Error: Unknown command detected. ()"},
        {Args({"ver", "-j"}), "Error: This option requires a file path. (-j)\n"},
        {Args({"merge", "extra"}), "Error: Unknown option detected. (extra)\n"},
        {Args({"merge", "--", "-f"}), "Error: Unknown option detected. (--)\n"},
        {Args({"help", "-F"}), "Error: Unknown option detected. (-F)\n"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
    }
}

std::string Full(const char* path) { return nuvex::TakeRuvo(ruvoGetFullPath(path)).value_or(""); }

TEST(ResolvePathsTest, DefaultsAndFullPaths) {
    const std::string exe = Full("nuvex.exe");
    CommandLine merge;
    merge.command = Command::Merge;
    CommandLineResult result = ResolvePaths(merge, exe);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.line.json_path, Full("gui_definition.json"));
    EXPECT_EQ(result.line.new_exe_path, exe + ".new");

    CommandLine split;
    split.command = Command::Split;
    // The ".." cancels "out", so the result is plain.exe in the working folder.
    split.new_exe_path = "out/../plain.exe";
    result = ResolvePaths(split, exe);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.line.json_path, Full("new.json"));
    EXPECT_EQ(result.line.new_exe_path, Full("plain.exe"));
}

TEST(ResolvePathsTest, RefusesTheExecutableItself) {
    const std::string exe = Full("nuvex.exe");
    for (Command command : {Command::Merge, Command::Split, Command::Ver, Command::Help}) {
        CommandLine json_line, exe_line;
        json_line.command = exe_line.command = command;
        // This name is relative while exe is full, so the refusal depends on comparing paths after
        // they are made full.
        json_line.json_path = "nuvex.exe";
        exe_line.new_exe_path = exe;
        for (const CommandLine& line : {json_line, exe_line}) {
            CommandLineResult result = ResolvePaths(line, exe);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, "Error: Can NOT overwrite the executable itself.\n");
        }
    }
}

}  // namespace

}  // namespace nuvex
