#include <cctype>
#include <cstdio>

#include "app/console.h"
#include "app/icon_images.h"
#include "app/program_icon.h"
#include "base/file_io.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

bool IsSvgData(const std::string& bytes) {
    size_t start = bytes.find_first_not_of(" \t\r\n\xef\xbb\xbf");
    return start != std::string::npos && bytes[start] == '<' &&
           bytes.find("<svg", start) != std::string::npos;
}

// A launcher's string value: its escapes are \\, \n, \t and \r.
std::string DesktopString(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The program as the Exec key names it: one quoted argument, where ", `, $ and \ take a
// backslash and a percent sign is doubled, then written as a string value.
std::string ExecArgument(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return DesktopString(quoted + "\"");
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

OpResult WriteWhole(const std::string& path, const std::string& bytes,
                    const std::string& mode_source = "") {
    WholeFileWriter writer;
    if (!writer.Open(path, mode_source))
        return OpResult::Failure("Failed to open a file. (" + path + ")");
    std::fwrite(bytes.data(), 1, bytes.size(), writer.file());
    if (!writer.Commit()) return OpResult::Failure("Failed to write a file. (" + path + ")");
    return OpResult{};
}

}  // namespace

ProgramIcon::~ProgramIcon() = default;

OpResult ProgramIcon::CheckKind() const {
    if (IsPngData(bytes_) || IsSvgData(bytes_)) return OpResult{};
    return OpResult::Failure("Invalid icon file, a PNG or SVG file is expected. (" + path_ + ")");
}

OpResult ProgramIcon::Prepare(ExeContainer&, const std::string&) { return OpResult{}; }

// The launcher names the program and its icon by absolute paths, as desktop entries must,
// and starts it in its folder, where it keeps its saved values.
OpResult ProgramIcon::Finish(const std::string& new_exe_path) {
    const std::string folder = TakeRuvo(ruvoGetDirectory(new_exe_path.c_str())).value_or(".");
    const std::string name = NameOf(new_exe_path);
    const std::string icon_path = new_exe_path + (IsPngData(bytes_) ? ".png" : ".svg");
    OpResult result = WriteWhole(icon_path, bytes_);
    if (!result.ok) return result;
    const std::string launcher_path = new_exe_path + ".desktop";
    const std::string launcher = "[Desktop Entry]\nType=Application\nName=" + DesktopString(name) +
                                 "\nExec=" + ExecArgument(new_exe_path) +
                                 "\nPath=" + DesktopString(folder) +
                                 "\nIcon=" + DesktopString(icon_path) + "\nTerminal=false\n";
    // Executable like the program: file managers start only a launcher the user may run.
    result = WriteWhole(launcher_path, launcher, new_exe_path);
    if (!result.ok) return result;
    ConsolePrint("Generated an icon and a launcher. (%s)\n", launcher_path.c_str());
    return OpResult{};
}

}  // namespace nuvex
