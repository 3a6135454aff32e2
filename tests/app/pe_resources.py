"""The resources of a PE executable, read from its resource directory.

resources(path) maps (type, name, language) to the bytes of each resource; a name or type that
is a text rather than a number appears as that text. icon_group(resources) gives the entries of
icon group 1 with the bytes of each icon, as Explorer reads the program's icon.
"""
import struct

RT_ICON = 3
RT_GROUP_ICON = 14


def resources(path):
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path} is no PE image")
    section_count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    directories = optional + (112 if struct.unpack_from("<H", data, optional)[0] == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    sections = [struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
                for i in range(section_count)]

    def offset(rva):
        for virtual_size, address, raw_size, raw_pointer in sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw_pointer
        raise ValueError(f"{path}: address {rva:#x} is in no section")

    base = offset(resource_rva)

    def key(field):
        if not field & 0x80000000:
            return field
        at = base + (field & 0x7FFFFFFF)
        length = struct.unpack_from("<H", data, at)[0]
        return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

    found = {}

    def walk(table, path_so_far):
        named, numbered = struct.unpack_from("<HH", data, base + table + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + table + 16 + 8 * i)
            here = path_so_far + (key(name),)
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, here)
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                found[here] = data[offset(rva):offset(rva) + size]

    walk(0, ())
    return found


def icon_group(found, group=1):
    """[(width, height, bit_count, icon bytes)] of the icon group, as its entries list them."""
    groups = [value for (kind, name, _), value in found.items()
              if kind == RT_GROUP_ICON and name == group]
    if len(groups) != 1:
        raise AssertionError(f"{len(groups)} icon groups numbered {group}")
    icons = {name: value for (kind, name, _), value in found.items() if kind == RT_ICON}
    reserved, kind, count = struct.unpack_from("<HHH", groups[0], 0)
    entries = []
    for i in range(count):
        width, height, _, _, _, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", groups[0],
                                                                         6 + 14 * i)
        image = icons[icon_id]
        if len(image) != size:
            raise AssertionError(f"icon {icon_id} holds {len(image)} bytes, its entry {size}")
        entries.append((width or 256, height or 256, bits, image))
    return entries


def icon_file_images(data):
    """[(width, height, bit_count, image bytes)] of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, at = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, height or 256, bits, data[at:at + size]))
    return images
