#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/icon_images.h"
#include "app/program_icon.h"
#include "base/file_io.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

// nuvex.exe's own icon group is number 1 in the neutral language (app/resources/nuvex.rc.in).
constexpr WORD kIconGroupId = 1;
constexpr WORD kIconLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// A resource type or name: a number, or a text when it has one.
struct ResourceKey {
    WORD id = 0;
    std::wstring text;

    explicit ResourceKey(LPCWSTR key) {
        if (IS_INTRESOURCE(key))
            id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key));
        else
            text = key;
    }
    LPCWSTR get() const { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }
};

struct Resource {
    ResourceKey type;
    ResourceKey name;
    WORD language;
    std::string data;
};

struct Enumeration {
    HMODULE module;
    std::vector<Resource>* kept;
};

bool IsIconType(LPCWSTR type) { return type == RT_ICON || type == RT_GROUP_ICON; }

BOOL CALLBACK KeepLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language,
                           LONG_PTR param) {
    HRSRC found = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return TRUE;
    const char* data = static_cast<const char*>(bytes);
    reinterpret_cast<Enumeration*>(param)->kept->push_back(
        {ResourceKey(type), ResourceKey(name), language,
         std::string(data, SizeofResource(module, found))});
    return TRUE;
}

BOOL CALLBACK KeepName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    EnumResourceLanguagesW(module, type, name, KeepLanguage, param);
    return TRUE;
}

BOOL CALLBACK KeepType(HMODULE module, LPWSTR type, LONG_PTR param) {
    if (!IsIconType(type)) EnumResourceNamesW(module, type, KeepName, param);
    return TRUE;
}

// Every resource of the executable but its icons and icon groups (the manifest, the version).
bool ResourcesButIcons(const wchar_t* path, std::vector<Resource>& kept) {
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return false;
    Enumeration enumeration{module, &kept};
    EnumResourceTypesW(module, KeepType, reinterpret_cast<LONG_PTR>(&enumeration));
    FreeLibrary(module);
    return true;
}

bool Update(HANDLE update, LPCWSTR type, LPCWSTR name, WORD language, const std::string& data) {
    return UpdateResourceW(update, type, name, language, const_cast<char*>(data.data()),
                           static_cast<DWORD>(data.size())) != FALSE;
}

// Replaces the executable's icons by `images`, group 1 and icons 1 to n. The resources are
// written afresh, the others as they were: deleting single old icons is not done by every
// implementation of the update functions, and none of the old pictures may stay behind.
bool WriteIconResources(const wchar_t* path, const std::vector<IconImage>& images) {
    std::vector<Resource> kept;
    if (!ResourcesButIcons(path, kept)) return false;
    HANDLE update = BeginUpdateResourceW(path, TRUE);
    if (!update) return false;
    bool ok = true;
    for (const Resource& r : kept) {
        ok = Update(update, r.type.get(), r.name.get(), r.language, r.data) && ok;
    }
    for (size_t i = 0; i < images.size(); ++i) {
        ok = Update(update, RT_ICON, MAKEINTRESOURCEW(i + 1), kIconLanguage, images[i].data) && ok;
    }
    ok = Update(update, RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroupId), kIconLanguage,
                IconGroupResource(images, 1)) &&
         ok;
    return EndUpdateResourceW(update, ok ? FALSE : TRUE) != FALSE && ok;
}

// Where the file header of a PE image keeps its COFF symbol table, and where its sections' data
// ends; zero when the file is no PE image.
struct SymbolTablePlace {
    int64_t header = 0;  // file offset of PointerToSymbolTable
    uint32_t pointer = 0;
    uint32_t count = 0;
    uint32_t sections_end = 0;
};

uint32_t ReadU32At(std::FILE* file, int64_t at) {
    unsigned char bytes[4] = {};
    if (!SeekFile(file, static_cast<uint64_t>(at)) || std::fread(bytes, 1, 4, file) != 4) return 0;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

SymbolTablePlace FindSymbolTable(std::FILE* file) {
    SymbolTablePlace place;
    const uint32_t pe = ReadU32At(file, 0x3c);
    if (pe == 0 || ReadU32At(file, pe) != 0x00004550) return place;  // "PE\0\0"
    const uint32_t counts = ReadU32At(file, pe + 4);
    const uint32_t sections = counts >> 16;
    const uint32_t optional_size = ReadU32At(file, pe + 20) & 0xffff;
    for (uint32_t i = 0; i < sections; ++i) {
        const int64_t section = pe + 24 + optional_size + 40 * int64_t(i);
        const uint32_t end = ReadU32At(file, section + 20) + ReadU32At(file, section + 16);
        if (end > place.sections_end) place.sections_end = end;
    }
    place.header = pe + 12;
    place.pointer = ReadU32At(file, pe + 12);
    place.count = ReadU32At(file, pe + 16);
    return place;
}

SymbolTablePlace FindSymbolTable(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return SymbolTablePlace{};
    SymbolTablePlace place = FindSymbolTable(file);
    std::fclose(file);
    return place;
}

// Writing resources moves the data after the sections with them, but not the file header's
// pointer to the symbol table there (an unstripped build's): the pointer follows the move, or
// is cleared when the table is gone, so that tools still read the copy.
void KeepSymbolTable(const std::string& path, const SymbolTablePlace& before) {
    if (before.pointer == 0 || before.pointer < before.sections_end) return;
    std::FILE* file = OpenFile(path, "r+b");
    if (!file) return;
    const SymbolTablePlace after = FindSymbolTable(file);
    uint32_t pointer = before.pointer - before.sections_end + after.sections_end;
    const int64_t length = FileLength(file);
    const int64_t table_end = int64_t(pointer) + int64_t(before.count) * 18 + 4;
    uint32_t count = before.count;
    if (after.header == 0 || table_end > length) pointer = count = 0;
    const uint32_t fields[2] = {pointer, count};
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(fields[i / 4] >> (8 * (i % 4)));
    if (after.header != 0 && SeekFile(file, static_cast<uint64_t>(after.header))) {
        std::fwrite(bytes, 1, sizeof(bytes), file);
    }
    std::fclose(file);
}

}  // namespace

ProgramIcon::~ProgramIcon() {
    if (!scratch_.empty()) RemoveFile(scratch_);
}

OpResult ProgramIcon::CheckKind() const {
    std::vector<IconImage> images;
    return ReadIconImages(bytes_, path_, images);
}

// The executable proper is copied to a temporary file beside the new one, given the icon, and
// becomes what the container copies the definition after.
OpResult ProgramIcon::Prepare(ExeContainer& container, const std::string& new_exe_path) {
    std::vector<IconImage> images;
    OpResult result = ReadIconImages(bytes_, path_, images);
    if (!result.ok) return result;

    std::FILE* file = CreateTempBeside(new_exe_path + ".icon", container.exe_path, scratch_);
    if (!file) return OpResult::Failure("Failed to open a file. (" + new_exe_path + ")");
    std::fclose(file);
    ExeContainer plain;
    result = plain.Read(container.exe_path);
    if (!result.ok) return result;
    plain.json.SetObject();  // the executable proper only, without a definition it carried
    result = plain.Write(scratch_);
    if (!result.ok) return result;

    RuvoText<wchar_t> wide = RuvoWide(scratch_);
    const SymbolTablePlace symbols = FindSymbolTable(scratch_);
    if (!wide || !WriteIconResources(wide.get(), images)) {
        return OpResult::Failure("Failed to write the icon into the executable. (" + scratch_ +
                                 ")");
    }
    KeepSymbolTable(scratch_, symbols);
    // Read keeps the definition the container holds: the copy has no block of its own.
    return container.Read(scratch_);
}

OpResult ProgramIcon::Finish(const std::string&) { return OpResult{}; }

}  // namespace nuvex
