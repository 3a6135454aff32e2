#pragma once

#include <string>

#include "base/op_result.h"
#include "container/exe_container.h"

namespace nuvex {

// The icon that `merge -i` gives the merged program, so that it looks like the user's own
// application. Windows shows the icon of an executable's resources; a Linux desktop shows the
// icon its launcher names, so there the icon and a launcher go beside the program.
class ProgramIcon {
  public:
    ProgramIcon() = default;
    ProgramIcon(const ProgramIcon&) = delete;
    ProgramIcon& operator=(const ProgramIcon&) = delete;
    ~ProgramIcon();  // removes the copy Prepare made

    // Reads the file and checks that this system's programs can show it: a missing, unreadable
    // or foreign file is refused before anything is written.
    OpResult Load(const std::string& path);

    // Before the definition is appended. On Windows the container's executable becomes a
    // copy of it with the icon in its resources: resources live inside the image, and writing
    // them rewrites the file, so they must be in place before the block that follows it.
    OpResult Prepare(ExeContainer& container, const std::string& new_exe_path);

    // After the merged program is written: on Linux its icon and launcher beside it.
    OpResult Finish(const std::string& new_exe_path);

  private:
    // Fails when `bytes_` is no icon of a kind this system shows.
    OpResult CheckKind() const;

    std::string path_;
    std::string bytes_;
    std::string scratch_;
};

}  // namespace nuvex
