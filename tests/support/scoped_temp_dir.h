// The one temporary folder of the tests, with byte-exact file helpers for its contents.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace nuvex {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// test is done.
class ScopedTempDir {
  public:
    // `prefix` (UTF-8) starts the folder's name, for tests that need one of a given kind.
    explicit ScopedTempDir(const std::string& prefix = "nuvex-test-") {
        std::random_device random;
        path_ =
            std::filesystem::temp_directory_path() /
            std::filesystem::u8path(prefix + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScopedTempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A UTF-8 path string for a file in the folder; `name` is UTF-8 too.
    std::string File(const std::string& name) const {
        return (path_ / std::filesystem::u8path(name)).u8string();
    }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace nuvex
