// A program that the scenarios' commands run on the Windows build: it writes its arguments, as
// the C runtime split its command line, to args.txt in the current folder, UTF-8, each in
// brackets on a line of its own, so that a lost, split or changed argument shows.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    bytes.resize(static_cast<size_t>(size) - 1);
    return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    FILE* file = _wfopen(L"args.txt", L"wb");
    if (!file) return 1;
    for (int i = 1; i < argc; ++i) {
        const std::string line = "[" + Utf8(argv[i]) + "]\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
