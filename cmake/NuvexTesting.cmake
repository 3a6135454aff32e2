# One CTest test per test executable: a Wine start costs about half a second, so the Windows
# build runs each GoogleTest program once rather than once per case.
#
#   nuvex_add_test(NAME foo_test SOURCES foo_test.cpp LIBS nuvex_foo [DISPLAY])
#
# DISPLAY marks tests that open windows; they need the X display the test script provides.
function(nuvex_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE nuvex_options ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
  if(T_DISPLAY)
    set_tests_properties(${T_NAME} PROPERTIES LABELS display)
  endif()
endfunction()

# End-to-end tests written in Python drive the real executables as a user would. They get the
# program to run and, on the Windows build, the Wine wrapper that runs it.
find_program(NUVEX_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
function(nuvex_add_py_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;SCRIPT" "ARGS" ${ARGN})
  add_test(NAME ${T_NAME}
    COMMAND ${NUVEX_PYTHON} ${T_SCRIPT} --runner "${NUVEX_WINE_RUN}" ${T_ARGS})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 900)
  if(T_DISPLAY)
    set_tests_properties(${T_NAME} PROPERTIES LABELS display)
  endif()
endfunction()
