#include "kit/gtk/gtk_loader.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

// The entry points and the lazy entry below are x86-64 code; kit/CMakeLists.txt links GTK
// directly on every other processor.
#ifndef __x86_64__
#error "the GTK loader's entry points are x86-64 code"
#endif

extern "C" {

// Written by the build (kit/gtk/entry_points.cmake): the names, and one slot each.
extern const char* const nuvex_gtk_names[];
extern const std::size_t nuvex_gtk_count;
[[gnu::visibility("hidden")]] extern void* nuvex_gtk_slots[];

// For a call that reaches an entry point before uiInit: loads, or ends the program, since the
// call cannot go anywhere.
[[gnu::visibility("hidden")]] void nuvex_gtk_load_or_end() {
    if (const char* error = nuvexLoadGtk()) {
        std::fprintf(stderr, "nuvex: %s\n", error);
        std::abort();
    }
}
}

// A stub's jump lands here with the slot's index in r11 and the call's arguments, the vector
// ones too, still in their registers: they are kept across the load, and the call goes on
// through the slot, now filled. Eight pushes and 136 bytes keep the stack aligned for the call.
// The frame entry follows every move of the stack, so that a debugger, or a sanitizer's report
// of a block the load allocates, walks through to the caller.
asm(R"(
    .text
    .globl nuvex_gtk_lazy_entry
    .hidden nuvex_gtk_lazy_entry
    .type nuvex_gtk_lazy_entry, @function
nuvex_gtk_lazy_entry:
    .cfi_startproc
    push %rdi
    .cfi_adjust_cfa_offset 8
    push %rsi
    .cfi_adjust_cfa_offset 8
    push %rdx
    .cfi_adjust_cfa_offset 8
    push %rcx
    .cfi_adjust_cfa_offset 8
    push %r8
    .cfi_adjust_cfa_offset 8
    push %r9
    .cfi_adjust_cfa_offset 8
    push %rax
    .cfi_adjust_cfa_offset 8
    push %r11
    .cfi_adjust_cfa_offset 8
    sub $136, %rsp
    .cfi_adjust_cfa_offset 136
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    call nuvex_gtk_load_or_end
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    add $136, %rsp
    .cfi_adjust_cfa_offset -136
    pop %r11
    .cfi_adjust_cfa_offset -8
    pop %rax
    .cfi_adjust_cfa_offset -8
    pop %r9
    .cfi_adjust_cfa_offset -8
    pop %r8
    .cfi_adjust_cfa_offset -8
    pop %rcx
    .cfi_adjust_cfa_offset -8
    pop %rdx
    .cfi_adjust_cfa_offset -8
    pop %rsi
    .cfi_adjust_cfa_offset -8
    pop %rdi
    .cfi_adjust_cfa_offset -8
    lea nuvex_gtk_slots(%rip), %r10
    jmp *(%r10,%r11,8)
    .cfi_endproc
    .size nuvex_gtk_lazy_entry, .-nuvex_gtk_lazy_entry
)");

namespace {

constexpr char kLibrary[] = "libgtk-3.so.0";

std::string g_error;

const char* Fail(const std::string& what) {
    g_error = what;
    return g_error.c_str();
}

}  // namespace

extern "C" const char* nuvexLoadGtk() {
    static bool loaded = false;
    if (loaded) return nullptr;
    // Global, as GTK loads modules of its own (input methods, themes) that look for it there;
    // lazy, as the libraries were when the program was linked against them: each of their
    // functions is bound when first called, not all of them now.
    void* gtk = dlopen(kLibrary, RTLD_LAZY | RTLD_GLOBAL);
    if (!gtk) return Fail(std::string("cannot load GTK: ") + dlerror());
    // A slot left at its stub after a failure loads again when called, and fails again.
    for (std::size_t i = 0; i < nuvex_gtk_count; ++i) {
        void* function = dlsym(gtk, nuvex_gtk_names[i]);
        if (!function) return Fail(std::string("GTK has no ") + nuvex_gtk_names[i]);
        nuvex_gtk_slots[i] = function;
    }
    loaded = true;
    return nullptr;
}
