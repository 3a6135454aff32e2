# RapidJSON is header-only. Only its own folder is put on the include path: adding /usr/include
# to the Windows build would let the Linux C headers shadow MinGW's.
find_path(NUVEX_RAPIDJSON_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(rapidjson_link ${CMAKE_BINARY_DIR}/third_party/include/rapidjson)
if(NOT EXISTS ${rapidjson_link})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third_party/include)
  file(CREATE_LINK ${NUVEX_RAPIDJSON_DIR}/rapidjson ${rapidjson_link} SYMBOLIC)
endif()
add_library(nuvex_rapidjson INTERFACE)
target_include_directories(nuvex_rapidjson SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/third_party/include)

# The tests and benchmarks need GoogleTest (and, on Linux, Google Benchmark). scripts/run installs
# only what the program needs, so without them the build makes the program alone; scripts/test
# installs them, and the next configure finds them.
set(NUVEX_TESTS_FOUND FALSE)
if(NOT NUVEX_FUZZ)
  if(NUVEX_WINDOWS)
    if(EXISTS /usr/src/googletest/CMakeLists.txt)
      # Debian ships GoogleTest as source too; compile it with the cross compiler.
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
      # Its CMakeLists defines the GTest::gtest and GTest::gtest_main aliases itself.
      add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
      set(NUVEX_TESTS_FOUND TRUE)
    endif()
  else()
    find_package(GTest QUIET)
    find_package(benchmark QUIET)
    if(GTest_FOUND AND benchmark_FOUND)
      set(NUVEX_TESTS_FOUND TRUE)
    endif()
  endif()
  if(NOT NUVEX_TESTS_FOUND)
    message(STATUS "GoogleTest or Google Benchmark is missing: the program is built without "
                   "its tests (scripts/setup installs them)")
  endif()
endif()
