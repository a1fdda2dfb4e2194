# Build conventions shared by every folder: one static library per folder, tests labelled by
# folder, benchmarks built but run only by scripts/bench.

# Thin archives: a library lists its objects instead of copying them, which saves the build half a
# gigabyte of writes, and every program links the same objects as before.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

add_library(pomaru_warnings INTERFACE)
target_compile_options(pomaru_warnings INTERFACE -Wall -Wextra $<$<BOOL:${POMARU_WERROR}>:-Werror>)

set(POMARU_SANITIZER_CHECKS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
if(POMARU_SANITIZE)
  add_compile_options(${POMARU_SANITIZER_CHECKS} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# pomaru_unchecked(NAME): compiles the target's own files without the sanitizers' checks, which
# double the compile time of test and benchmark code. The code they drive keeps its checks, and the
# program still links the sanitizers' run-time, so a fault in it is reported as before.
function(pomaru_unchecked name)
  if(POMARU_SANITIZE)
    get_target_property(options ${name} COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${POMARU_SANITIZER_CHECKS})
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endfunction()

set(POMARU_RESOURCE_DIR "${PROJECT_SOURCE_DIR}/resources" CACHE PATH "Bundle resources")
set(POMARU_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(POMARU_LSAN_SUPPRESSIONS "${PROJECT_SOURCE_DIR}/tests/lsan.supp")

# The JSON header and the common standard headers are in nearly every file: precompiling them
# halves the build. One precompiled header serves every target (they share their flags), so it is
# compiled once, not once per target.
# -pthread defines a macro, so every file gets it and the shared header matches them all.
add_compile_options(-pthread)
add_library(pomaru_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeader.cpp)
target_link_libraries(pomaru_pch PRIVATE pomaru_warnings nlohmann_json::nlohmann_json)
set(POMARU_PRECOMPILED <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <optional>)
target_precompile_headers(pomaru_pch PRIVATE ${POMARU_PRECOMPILED})

# A precompiled header holds the sanitizer's macros, so unchecked targets share one of their own.
if(POMARU_SANITIZE)
  add_library(pomaru_unchecked_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeader.cpp)
  target_link_libraries(pomaru_unchecked_pch PRIVATE pomaru_warnings nlohmann_json::nlohmann_json)
  target_precompile_headers(pomaru_unchecked_pch PRIVATE ${POMARU_PRECOMPILED})
  pomaru_unchecked(pomaru_unchecked_pch)
endif()

function(pomaru_precompile name)
  target_precompile_headers(${name} REUSE_FROM pomaru_pch)
endfunction()

# pomaru_precompile_unchecked(NAME): an unchecked target's own files, with the shared header that fits them.
function(pomaru_precompile_unchecked name)
  pomaru_unchecked(${name})
  if(POMARU_SANITIZE)
    target_precompile_headers(${name} REUSE_FROM pomaru_unchecked_pch)
  else()
    pomaru_precompile(${name})
  endif()
endfunction()

# pomaru_unity(NAME): with POMARU_UNITY_BUILD, compiles the target's files eight to a batch, so that a
# from-scratch build parses the common headers once a batch instead of once a file. For the largest
# targets only: a batch recompiles whole when one of its files changes, which slows small rebuilds.
function(pomaru_unity name)
  if(POMARU_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# pomaru_library(NAME SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(pomaru_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE pomaru_warnings ${ARG_PRIVATE_DEPS})
  pomaru_precompile(${name})
endfunction()

# pomaru_test(NAME LABEL label SOURCES ... DEPS ... [EACH_CASE] [PROPERTIES ...]): a GoogleTest program.
# ctest runs it once per test suite (a fixture's cases share a process): a sanitizer program costs about a
# second to start, and there are four times as many cases as suites. EACH_CASE runs every case alone,
# for programs whose cases are long and need the machine to themselves (the window walks).
function(pomaru_test name)
  cmake_parse_arguments(ARG "EACH_CASE" "LABEL" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pomaru_warnings ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  pomaru_precompile_unchecked(${name})
  set(environment
    "POMARU_RESOURCES=${POMARU_RESOURCE_DIR}"
    "LSAN_OPTIONS=suppressions=${POMARU_LSAN_SUPPRESSIONS}:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(NOT ARG_EACH_CASE)
    pomaru_test_suites(${name} "${ARG_LABEL}" "${environment}" ${ARG_PROPERTIES})
    return()
  endif()
  # Properties of discovered tests go through three list expansions before they reach ctest
  # (here, the discovery script, the generated test file): escape the separators for each.
  string(REPLACE ";" "\\\\\\\\\\\\\\;" environment "${environment}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${ARG_LABEL}"
      TIMEOUT 300
      ENVIRONMENT "${environment}"
      ${ARG_PROPERTIES})
endfunction()

# Lists the program's suites once it is linked (in parallel with the rest of the build, where a
# listing when ctest starts would run one program after another), and gives ctest a test per suite
# named "<program>.<suite>".
function(pomaru_test_suites name label environment)
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${name}>" -D "OUTPUT=${suites}"
            -P "${POMARU_CMAKE_DIR}/ListTestSuites.cmake"
    VERBATIM)
  set(properties "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] LABELS [==[${label}]==] TIMEOUT 300")
  string(APPEND properties " ENVIRONMENT [==[${environment}]==]")
  foreach(property IN LISTS ARGN)
    string(APPEND properties " [==[${property}]==]")
  endforeach()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT "if(EXISTS [==[${suites}]==])
  file(STRINGS [==[${suites}]==] suites)
  foreach(suite IN LISTS suites)
    add_test(\"${name}.\${suite}\" [==[$<TARGET_FILE:${name}>]==] \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"${name}.\${suite}\" PROPERTIES ${properties})
  endforeach()
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# pomaru_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program; scripts/bench runs it.
function(pomaru_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE pomaru_warnings ${ARG_DEPS} benchmark::benchmark)
  pomaru_precompile_unchecked(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
