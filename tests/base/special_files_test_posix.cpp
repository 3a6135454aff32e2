// What a write finds at its target on a POSIX system: links, devices, FIFOs and permission bits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "base/file_io.h"
#include "base/json_file.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

bool WriteAll(const std::string& target, const std::string& bytes,
              const std::string& mode_source = "") {
    // Destroyed on return, so after a failed `Open` the writer goes away without a commit.
    WholeFileWriter writer;
    if (!writer.Open(target, mode_source)) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), writer.file());
    return writer.Commit();
}

// Uses lstat, so a link reports itself and not its target. A failure gives 0, for which each of
// the S_IS* checks here is false.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Reads a FIFO on a thread until its writer closes it.
class FifoReader {
  public:
    explicit FifoReader(const std::string& path)
        : thread_([this, path] {
              // Blocks until a writer opens the FIFO, which is why this runs on its own thread.
              int fd = ::open(path.c_str(), O_RDONLY);
              char chunk[4096];
              ssize_t got;
              while ((got = ::read(fd, chunk, sizeof(chunk))) > 0) text_.append(chunk, got);
              ::close(fd);
          }) {}
    // Joining first makes all appends to `text_` visible here. It must be called once: destroying
    // a thread that is still joinable ends the program.
    std::string Join() {
        thread_.join();
        return text_;
    }

  private:
    // Must stay declared before `thread_`: members are built in this order, and the thread appends
    // to the text as soon as it starts.
    std::string text_;
    std::thread thread_;
};

TEST(SpecialFilesTest, LinkIsFollowedAndKept) {
    ScopedTempDir dir;
    std::string real = dir.File("real.exe"), link = dir.File("link.exe");
    WriteBytes(real, "old");
    ::chmod(real.c_str(), 0751);
    // A relative link target is resolved from the link's own directory, so this names the file in
    // `dir`.
    ASSERT_EQ(::symlink("real.exe", link.c_str()), 0);
    ASSERT_TRUE(WriteAll(link, "new"));
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(ReadBytes(real), "new");
    // The mask 07777 drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(ModeOf(real) & 07777, 0751u);
}

// The name earlier versions wrote through is no way to redirect a write.
TEST(SpecialFilesTest, LinkAtTheOldTemporaryNameIsNotFollowed) {
    ScopedTempDir dir;
    std::string precious = dir.File("precious.txt"), target = dir.File("out.exe");
    WriteBytes(precious, "precious");
    ASSERT_EQ(::symlink("precious.txt", (target + ".nuvex-tmp").c_str()), 0);
    ASSERT_TRUE(WriteAll(target, "new"));
    EXPECT_EQ(ReadBytes(precious), "precious");
    EXPECT_TRUE(S_ISREG(ModeOf(target)));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(SpecialFilesTest, DevicesAndFifosAreWrittenInPlace) {
    ScopedTempDir dir;
    std::string sink = dir.File("sink");
    ASSERT_EQ(::symlink("/dev/null", sink.c_str()), 0);
    EXPECT_TRUE(WriteAll(sink, "discarded"));
    EXPECT_TRUE(S_ISLNK(ModeOf(sink)));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));

    std::string node = dir.File("mynull");
    // Where mknod is not permitted, the block is skipped and the link to /dev/null above remains
    // the only device case.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {  // root only
        EXPECT_TRUE(WriteAll(node, "discarded"));
        EXPECT_TRUE(S_ISCHR(ModeOf(node)));
    }

    std::string fifo = dir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Started before the write, because opening a FIFO for writing waits for a reader.
    FifoReader reader(fifo);
    EXPECT_TRUE(WriteAll(fifo, "through the fifo"));
    EXPECT_EQ(reader.Join(), "through the fifo");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
}

// Opening a FIFO without a writer, or a terminal, would wait; such a file is refused at once.
TEST(SpecialFilesTest, FilesReadAtStartThatAreNotRegularAreRefusedAtOnce) {
    ScopedTempDir dir;
    const std::string fifo = dir.File("gui_config.json"), socket_path = dir.File("socket.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socket_path.c_str());
    // Binding creates the socket's file at the path; no connection is needed for the test.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    std::string null_link = dir.File("null.json");
    ASSERT_EQ(::symlink("/dev/null", null_link.c_str()), 0);
    // The list covers a FIFO, a socket, a link to a device and a device itself. /dev/zero never
    // ends, so reading it whole would not return.
    for (const std::string& path : {fifo, socket_path, null_link, std::string("/dev/zero")}) {
        rapidjson::Document document;
        EXPECT_EQ(LoadJsonFile(path, document).msg, "Failed to open " + path);
        EXPECT_EQ(OpenRegularFileForReading(path), nullptr) << path;
    }
    ::close(listener);
}

TEST(SpecialFilesTest, SetIdBitsAreNeverPassedOn) {
    ScopedTempDir dir;
    std::string source = dir.File("source.exe"), existing = dir.File("existing.exe");
    WriteBytes(source, "exe");
    WriteBytes(existing, "old");
    ASSERT_EQ(::chmod(source.c_str(), 06755), 0);
    ASSERT_EQ(::chmod(existing.c_str(), 06750), 0);
    ASSERT_TRUE(WriteAll(dir.File("fresh.exe"), "new", source));
    // 06755 is 0755 plus set-user-ID (04000) and set-group-ID (02000); the new file takes only the
    // 0755 from `source`.
    EXPECT_EQ(ModeOf(dir.File("fresh.exe")) & 07777, 0755u);
    ASSERT_TRUE(WriteAll(existing, "new", source));
    // An existing target keeps its own permissions: 0750 from 06750, not the 0755 that `source`
    // would give.
    EXPECT_EQ(ModeOf(existing) & 07777, 0750u);
}

}  // namespace

}  // namespace nuvex
