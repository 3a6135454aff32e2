#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/op_result.h"

namespace nuvex {

// The pictures of an icon file as a Windows icon group holds them: an .ico gives each of its
// images, a PNG one image (an icon entry may be a whole PNG file since Windows Vista).
struct IconImage {
    uint8_t width = 0;  // 0 stands for 256 or more, as in the file formats
    uint8_t height = 0;
    uint8_t colour_count = 0;
    uint16_t planes = 1;
    uint16_t bit_count = 32;
    std::string data;
};

// Fails with a message naming `path` when `bytes` is neither a well-formed .ico nor a PNG.
OpResult ReadIconImages(const std::string& bytes, const std::string& path,
                        std::vector<IconImage>& images);

// True when `bytes` begins as a PNG file does.
bool IsPngData(const std::string& bytes);

// The RT_GROUP_ICON resource of `images`, whose RT_ICON resources are numbered from `first_id`.
std::string IconGroupResource(const std::vector<IconImage>& images, uint16_t first_id);

}  // namespace nuvex
