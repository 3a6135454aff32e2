// What the environment utilities do on Windows only: drive letters, the runtime library's copy
// of the environment, the home-folder variables and the WMI answers.

#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "tests/env/env_test_util.h"

namespace nuvex {

// The colon is the separator that must not split here, since it would tear a list entry such as
// C:\dir apart behind the drive letter.
const PlatformExpectations kPlatform = {'\\', ';', ':', "Windows", "env_test.exe"};

namespace {

using std::nullopt;
using std::optional;
using std::string;

struct PathCase {
    const char* path;
    const char* full;
};

TEST(EnvWinFullPath, DriveLetters) {
    const PathCase cases[] = {
        {"C:\\", "C:\\"},  // a drive root keeps its backslash
        {"C:/", "C:\\"},
        {"C:\\a\\..\\..", "C:\\"},
        {"C:\\dir\\", "C:\\dir"},
        {"C:/dir/./sub/../file.txt", "C:\\dir\\file.txt"},
        {"C:\\dir\\\\file.txt", "C:\\dir\\file.txt"},
        {"Z:\\tmp", "Z:\\tmp"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(TakeRuvo(ruvoGetFullPath(c.path)), c.full) << "path: " << c.path;
    }
}

TEST(EnvWinFullPath, RootOfTheCurrentDrive) {
    const string cwd = TakeRuvo(ruvoGetCwd()).value();
    ASSERT_GE(cwd.size(), 2u);
    // The expected values take the first two characters as the drive, so a working directory on a
    // network share, which has no drive letter, must stop the test here.
    ASSERT_EQ(cwd[1], ':') << cwd;
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("\\")), cwd.substr(0, 2) + "\\");
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("/")), cwd.substr(0, 2) + "\\");
}

// A closing backslash is dropped except on the drive root, and a path below a missing folder gives
// null.
TEST(EnvWinRealPath, SystemFolder) {
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("C:\\windows\\")), "C:\\windows");
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("C:\\")), "C:\\");
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("C:\\no such folder\\x")), nullopt);
}

TEST(EnvWinExecutable, DriveLetterPath) {
    const string path = TakeRuvo(ruvoGetExecutablePath()).value();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
}

// wchar_t has 16 bits on Windows. U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, are
// added to D800 and its lower ten, 0x200, to DC00, which gives D83D and DE00.
TEST(EnvWinConvert, SurrogatePairs) {
    optional<std::wstring> wide = TakeRuvo(ruvoUTF8toUTF16(u8"\U0001F600"));
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->size(), 2u);
    EXPECT_EQ((*wide)[0], 0xD83D);
    EXPECT_EQ((*wide)[1], 0xDE00);
}

// The C runtime keeps its own copy of the environment beside the one the system holds for the
// process. Setting and removing must reach both, or _wgetenv and GetEnvironmentVariableW would
// disagree.
TEST(EnvWinVariables, ReachTheRuntimeAndTheSystem) {
    const char* name = "NUVEX_ENV_WIN_TEST";
    ScopedEnv scoped(name, nullptr);
    ASSERT_EQ(ruvoSetEnv(name, u8"v\u00e4lue"), 0);
    const wchar_t* runtime = _wgetenv(L"NUVEX_ENV_WIN_TEST");
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(std::wstring(runtime), L"v\u00e4lue");
    wchar_t system[32] = {};
    // The returned length counts UTF-16 units without the terminator: five here, though the UTF-8
    // text passed in has six bytes.
    EXPECT_EQ(GetEnvironmentVariableW(L"NUVEX_ENV_WIN_TEST", system, 32), 5u);
    EXPECT_EQ(std::wstring(system), L"v\u00e4lue");

    ASSERT_EQ(ruvoSetEnv(name, nullptr), 0);
    EXPECT_EQ(_wgetenv(L"NUVEX_ENV_WIN_TEST"), nullptr);
    EXPECT_EQ(GetEnvironmentVariableW(L"NUVEX_ENV_WIN_TEST", system, 32), 0u);
}

// SetEnvironmentVariableW changes the system's copy but not the runtime's, so finding the value
// shows that ruvoGetEnv asks the system.
TEST(EnvWinVariables, SetFromOutsideIsSeen) {
    ScopedEnv scoped("NUVEX_ENV_WIN_OUTSIDE", nullptr);
    ASSERT_TRUE(SetEnvironmentVariableW(L"NUVEX_ENV_WIN_OUTSIDE", L"from the system"));
    EXPECT_EQ(TakeRuvo(ruvoGetEnv("NUVEX_ENV_WIN_OUTSIDE")), "from the system");
    // A variable can hold the empty value when it is set by other means.
    ASSERT_TRUE(SetEnvironmentVariableW(L"NUVEX_ENV_WIN_OUTSIDE", L""));
    // GetEnvironmentVariableW returns 0 for an empty value as well as for a missing name.
    // Expecting "" and not nullopt requires the two cases to be told apart.
    EXPECT_EQ(TakeRuvo(ruvoGetEnv("NUVEX_ENV_WIN_OUTSIDE")), "");
}

// Long enough to show that the value is not cut to a small fixed buffer.
TEST(EnvWinVariables, LongValue) {
    const string value(5000, 'v');
    ScopedEnv scoped("NUVEX_ENV_WIN_LONG", value.c_str());
    EXPECT_EQ(TakeRuvo(ruvoGetEnv("NUVEX_ENV_WIN_LONG")), value);
}

// The home-folder variables, saved and restored around each case.
class EnvWinHome : public testing::Test {
  protected:
    // This constructor only saves the value, so each test has to set or remove all three variables
    // before asking for the home folder.
    ScopedEnv profile_{"USERPROFILE"};
    ScopedEnv drive_{"HOMEDRIVE"};
    ScopedEnv path_{"HOMEPATH"};
};

// The variables name different folders, so the result tells which of them was used.
TEST_F(EnvWinHome, UserProfileFirst) {
    ASSERT_TRUE(profile_.Set("D:\\Profiles\\someone"));
    ASSERT_TRUE(drive_.Set("C:"));
    ASSERT_TRUE(path_.Set("\\Users\\other"));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), "D:\\Profiles\\someone");
}

TEST_F(EnvWinHome, DriveAndPath) {
    ASSERT_TRUE(profile_.Set(nullptr));
    ASSERT_TRUE(drive_.Set("C:"));
    ASSERT_TRUE(path_.Set("\\Users\\someone"));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), "C:\\Users\\someone");
}

// The drive alone stands for its root, so a backslash is added to C:.
TEST_F(EnvWinHome, DriveAlone) {
    ASSERT_TRUE(profile_.Set(nullptr));
    ASSERT_TRUE(drive_.Set("C:"));
    ASSERT_TRUE(path_.Set(nullptr));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), "C:\\");
}

// A drive without its colon is rejected outright, even though HOMEPATH is usable.
TEST_F(EnvWinHome, DriveWithoutColon) {
    ASSERT_TRUE(profile_.Set(nullptr));
    ASSERT_TRUE(drive_.Set("C"));
    ASSERT_TRUE(path_.Set("\\Users\\someone"));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), nullopt);
}

// HOMEPATH alone is not enough, because it does not say which drive it belongs to.
TEST_F(EnvWinHome, NoDrive) {
    ASSERT_TRUE(profile_.Set(nullptr));
    ASSERT_TRUE(drive_.Set(nullptr));
    ASSERT_TRUE(path_.Set("\\Users\\someone"));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), nullopt);
}

TEST(EnvWinUser, NameFromTheSystem) {
    wchar_t name[257] = {};
    DWORD size = 257;
    ASSERT_TRUE(GetUserNameW(name, &size));
    ScopedEnv other("USERNAME", "someone-else");
    // The name is converted back to wide characters to be compared with what the system returned.
    // The temporary string behind c_str() lives until the whole expression ends.
    EXPECT_EQ(TakeRuvo(ruvoUTF8toUTF16(TakeRuvo(ruvoGetUsername()).value().c_str())), name);
}

TEST(EnvWinOs, WmiAnswers) {
    // What Wine's default prefix reports.
    EXPECT_EQ(TakeRuvo(ruvoGetOSProductName()), "Microsoft Windows 7 Professional");
    EXPECT_EQ(TakeRuvo(ruvoGetOSVersion()), "6.1.7601");
    EXPECT_EQ(TakeRuvo(ruvoGetOSVersion()), "6.1.7601") << "a second query after COM was closed";
}

TEST(EnvWinOs, WmiFromASingleThreadedApartment) {
    // The thread already uses another apartment model; the query runs in it and leaves it.
    optional<string> version;
    HRESULT after = E_FAIL;
    // The apartment model belongs to a thread, so a thread of its own keeps the setting away from
    // the other tests.
    std::thread thread([&] {
        // Leaving early keeps version empty and after at E_FAIL, so both expectations below then
        // fail.
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
        version = TakeRuvo(ruvoGetOSVersion());
        // S_OK here would mean that the query had closed the apartment this thread opened.
        after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // S_FALSE: still initialised
        // Two calls, because S_FALSE counts as a successful initialisation and needs its own
        // counterpart.
        CoUninitialize();
        CoUninitialize();
    });
    // Both variables are captured by reference, so they may be read only after the thread has
    // ended.
    thread.join();
    EXPECT_EQ(version, "6.1.7601");
    EXPECT_EQ(after, S_FALSE);
}

}  // namespace

}  // namespace nuvex
