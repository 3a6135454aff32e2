#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The readers under test take a path, so each input is written to a file of this process's own.
inline std::string WriteFuzzInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/nuvex-fuzz-" + std::to_string(getpid());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
