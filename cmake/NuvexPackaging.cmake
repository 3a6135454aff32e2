# Release archives, made by CPack from the install rules below (scripts/package): a zip of the
# Windows build and a tar.gz of the Linux build. Nuvex reads its definition and keeps its saved
# values beside the program, so each archive is one folder that works where it is unpacked: the
# program with the example definition beside it, the other examples, the JSON Schema, the README
# and a short "start here" text.
if(NUVEX_WINDOWS)
  set(package_system windows)
  set(CPACK_GENERATOR ZIP)
else()
  set(package_system linux)
  set(CPACK_GENERATOR TGZ)
endif()

# Installing needs only the program, not every test and benchmark of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS nuvex RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/gui_definition.json DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/schema/gui_definition.schema.json DESTINATION schema)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
# Every picture the README shows travels with it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/window-windows.png ${PROJECT_SOURCE_DIR}/docs/window-linux.png
  ${PROJECT_SOURCE_DIR}/docs/run-output-windows.png ${PROJECT_SOURCE_DIR}/docs/run-output-linux.png
  DESTINATION docs)
# The title's underline is as long as the title once the version is in it.
set(start_here_in ${PROJECT_SOURCE_DIR}/packaging/start_here_${package_system}.txt.in)
file(STRINGS ${start_here_in} start_here_title LIMIT_COUNT 1)
string(CONFIGURE "${start_here_title}" start_here_title @ONLY)
string(LENGTH "${start_here_title}" start_here_title_length)
string(REPEAT "=" ${start_here_title_length} START_HERE_RULE)
configure_file(${start_here_in}
  ${CMAKE_BINARY_DIR}/packaging/START-HERE.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/START-HERE.txt DESTINATION .)
# The Windows program carries its icon in its resources. A Linux desktop finds a program's icon
# and launcher as files: a launcher that starts the program where it was unpacked, the icon at
# the sizes of an icon theme beside it, and a script that adds both to the user's menu.
if(NOT NUVEX_WINDOWS)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/nuvex.desktop DESTINATION .)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/install-launcher DESTINATION .)
  foreach(size 48 64 128 256)
    install(FILES ${NUVEX_ICON_DIR}/nuvex-${size}.png
      DESTINATION icons/hicolor/${size}x${size}/apps RENAME nuvex.png)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME nuvex)
set(CPACK_PACKAGE_VENDOR Nuvex)
set(CPACK_PACKAGE_FILE_NAME nuvex-${PROJECT_VERSION}-${package_system}-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)
