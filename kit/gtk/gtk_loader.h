// The program loads GTK when its GUI starts, not when the program starts. Linked against GTK,
// every run of nuvex, `nuvex merge` and `nuvex ver` too, paid for mapping and relocating some
// seventy libraries before main: several times the work of a merge, and most of its memory.
//
// So the program links no GTK library. For each function of the GTK family that the kit calls,
// the build writes an entry point of that name (kit/gtk/entry_points.cmake): a jump through a
// slot that nuvexLoadGtk fills with the function's address in libgtk-3.so.0 and the libraries it
// brings. Only functions can be reached so: the build stops at a variable of theirs, or a name
// none of them has. The entry points are x86-64 code; elsewhere, and in the kit's test programs,
// GTK is linked directly and there are neither entry points nor loader.
#pragma once

extern "C" {

// Loads the libraries and fills every slot; null on success (also when already loaded), else
// what failed, in static storage. uiInit calls it when the program has it: weak, so that it is
// null in a program without the loader.
[[gnu::weak]] const char* nuvexLoadGtk();
}
