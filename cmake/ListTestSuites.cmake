# cmake -D PROGRAM=<GoogleTest program> -D OUTPUT=<file> -P ListTestSuites.cmake
# Writes the program's test suites, one a line, as --gtest_filter names them.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its tests (${status}):\n${listing}")
endif()
# Suites stand at the start of a line and end with a dot; typed and value-parameterised ones carry a
# comment after it. Cases are indented; gtest_main prints a line of its own first.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\.[ \n]" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  if(NOT suite MATCHES "^DISABLED_")
    string(APPEND suites "${suite}\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${suites}")
