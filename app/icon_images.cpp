#include "app/icon_images.h"

namespace nuvex {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kIcoHeaderSize = 6;
constexpr size_t kIcoEntrySize = 16;

uint32_t Little(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

uint32_t Big32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

void PutLittle(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out += static_cast<char>(value >> (8 * i));
}

OpResult InvalidIcon(const std::string& path) {
    return OpResult::Failure("Invalid icon file, an .ico or PNG file is expected. (" + path + ")");
}

uint8_t Side(uint32_t pixels) { return pixels >= 256 ? 0 : static_cast<uint8_t>(pixels); }

// A PNG's size is in its first chunk, IHDR, which must follow the signature.
OpResult ReadPng(const std::string& bytes, const std::string& path,
                 std::vector<IconImage>& images) {
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return InvalidIcon(path);
    uint32_t width = Big32(bytes, 16), height = Big32(bytes, 20);
    if (width == 0 || height == 0) return InvalidIcon(path);
    IconImage image;
    image.width = Side(width);
    image.height = Side(height);
    image.data = bytes;
    images.push_back(std::move(image));
    return OpResult{};
}

OpResult ReadIco(const std::string& bytes, const std::string& path,
                 std::vector<IconImage>& images) {
    const uint32_t count = Little(bytes, 4, 2);
    if (count == 0 || bytes.size() < kIcoHeaderSize + count * kIcoEntrySize) {
        return InvalidIcon(path);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = kIcoHeaderSize + i * kIcoEntrySize;
        const uint32_t size = Little(bytes, entry + 8, 4), offset = Little(bytes, entry + 12, 4);
        if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) {
            return InvalidIcon(path);
        }
        IconImage image;
        image.width = uint8_t(bytes[entry]);
        image.height = uint8_t(bytes[entry + 1]);
        image.colour_count = uint8_t(bytes[entry + 2]);
        image.planes = static_cast<uint16_t>(Little(bytes, entry + 4, 2));
        image.bit_count = static_cast<uint16_t>(Little(bytes, entry + 6, 2));
        image.data = bytes.substr(offset, size);
        images.push_back(std::move(image));
    }
    return OpResult{};
}

}  // namespace

bool IsPngData(const std::string& bytes) { return bytes.compare(0, 8, kPngSignature, 8) == 0; }

OpResult ReadIconImages(const std::string& bytes, const std::string& path,
                        std::vector<IconImage>& images) {
    images.clear();
    if (IsPngData(bytes)) return ReadPng(bytes, path, images);
    // An .ico begins with a reserved zero word and the type 1 (a cursor file's type is 2).
    if (bytes.size() >= kIcoHeaderSize && Little(bytes, 0, 2) == 0 && Little(bytes, 2, 2) == 1) {
        return ReadIco(bytes, path, images);
    }
    return InvalidIcon(path);
}

std::string IconGroupResource(const std::vector<IconImage>& images, uint16_t first_id) {
    std::string group;
    PutLittle(group, 0, 2);
    PutLittle(group, 1, 2);
    PutLittle(group, static_cast<uint32_t>(images.size()), 2);
    uint16_t id = first_id;
    for (const IconImage& image : images) {
        group += static_cast<char>(image.width);
        group += static_cast<char>(image.height);
        group += static_cast<char>(image.colour_count);
        group += '\0';
        PutLittle(group, image.planes, 2);
        PutLittle(group, image.bit_count, 2);
        PutLittle(group, static_cast<uint32_t>(image.data.size()), 4);
        PutLittle(group, id++, 2);
    }
    return group;
}

}  // namespace nuvex
