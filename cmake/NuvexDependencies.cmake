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

if(NOT NUVEX_FUZZ)
  if(NUVEX_WINDOWS)
    # Debian ships GoogleTest as source too; compile it with the cross compiler.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    # Its CMakeLists defines the GTest::gtest and GTest::gtest_main aliases itself.
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
  endif()
endif()
