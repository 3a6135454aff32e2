# Which build this is, and the settings every target of it shares (through nuvex_options).
if(WIN32)
  set(NUVEX_WINDOWS ON)
  set(NUVEX_PLATFORM_NAME "win")
  set(NUVEX_PLATFORM_SUFFIX "win")
else()
  set(NUVEX_LINUX ON)
  set(NUVEX_PLATFORM_NAME "linux")
  set(NUVEX_PLATFORM_SUFFIX "posix")
endif()

add_library(nuvex_options INTERFACE)
target_include_directories(nuvex_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(nuvex_options INTERFACE NUVEX_PLATFORM_NAME="${NUVEX_PLATFORM_NAME}")
target_compile_options(nuvex_options INTERFACE
  -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
# A warning stops every build, so none slips in unseen.
target_compile_options(nuvex_options INTERFACE -Werror)

if(NUVEX_WINDOWS)
  target_compile_definitions(nuvex_options INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 WINVER=0x0A00)

  # Tests of this build run under Wine, in a prefix of the build's own.
  set(NUVEX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY)
  set(NUVEX_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUVEX_WINE_RUN})
endif()

if(NUVEX_FUZZ OR NUVEX_SANITIZE)
  # UBSan reports stay recoverable so that the known one inside RapidJSON can be suppressed
  # (fuzz/ubsan.supp); UBSAN_OPTIONS=halt_on_error=1 stops the program at every other report.
  set(sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
endif()
if(NUVEX_SANITIZE)
  # The reports name files and lines: line tables only (-g1), the build optimised for size
  # (CMakePresets.json) and its debug sections compressed. With full debug information the
  # instrumented nuvex passes 20 MB (22.9 MB), the largest executable the container takes, so
  # merge and split would refuse it; with line tables it is 18.3 MB.
  add_compile_options(-g1)
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()
if(NUVEX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC's own manual warns that its sanitizers make -Wmaybe-uninitialized report false
  # positives (here inside libstdc++'s <regex>); the plain builds still check it.
  target_compile_options(nuvex_options INTERFACE -Wno-maybe-uninitialized)
endif()
if(NUVEX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
