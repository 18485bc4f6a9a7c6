# Sources are globbed, so that adding a file never means editing a shared list.

include(GoogleTest)
include_directories(${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
link_libraries(fmt::fmt)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)

set(LUREWICK_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/Empty.cpp)
file(CONFIGURE OUTPUT ${LUREWICK_EMPTY_SOURCE} CONTENT "")

# A precompiled header of system headers, for other targets to reuse. It holds absolute paths, so it is built
# without ccache, and ccache knows it by a checksum of its ingredients instead of by its bytes.
function(lurewick_precompiled name)
  add_library(${name} OBJECT ${LUREWICK_EMPTY_SOURCE})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  string(SHA1 checksum "${ARGN} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${GTest_VERSION}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${checksum}")
endfunction()

set(common_headers <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional>
  <map> <memory> <mutex> <numeric> <optional> <ranges> <set> <span> <stdexcept> <string> <string_view> <tuple>
  <typeindex> <unordered_map> <unordered_set> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
lurewick_precompiled(precompiled ${common_headers})
lurewick_precompiled(precompiled_tests ${common_headers} <gtest/gtest.h> <gmock/gmock.h>)

# Every .cpp below the FOLDERS and directly in the FLAT ones, except a program's Main.cpp.
function(lurewick_sources result)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FLAT" ${ARGN})
  list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
  list(TRANSFORM ARG_FLAT APPEND /*.cpp)
  if(ARG_FOLDERS)
    file(GLOB_RECURSE deep CONFIGURE_DEPENDS ${ARG_FOLDERS})
  endif()
  if(ARG_FLAT)
    file(GLOB flat CONFIGURE_DEPENDS ${ARG_FLAT})
  endif()
  set(sources ${deep} ${flat})
  list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
  if(NOT sources)
    set(sources ${LUREWICK_EMPTY_SOURCE})
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# lurewick_library(name FOLDERS ... FLAT ... LIBRARIES ... [TESTING])
# Components and server rules register themselves, so a program takes all of a library's objects.
# The objects of one library are compiled without waiting for those of another.
function(lurewick_library name)
  cmake_parse_arguments(ARG "TESTING" "" "FOLDERS;FLAT;LIBRARIES" ${ARGN})
  lurewick_sources(sources FOLDERS ${ARG_FOLDERS} FLAT ${ARG_FLAT})
  add_library(${name}_objects OBJECT ${sources})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects> ${ARG_LIBRARIES})
  add_dependencies(${name} ${name}_objects)
  list(FILTER ARG_LIBRARIES INCLUDE REGEX "::")
  target_link_libraries(${name}_objects PRIVATE ${ARG_LIBRARIES})
  if(ARG_TESTING)
    target_precompile_headers(${name}_objects REUSE_FROM precompiled_tests)
  else()
    target_precompile_headers(${name}_objects REUSE_FROM precompiled)
  endif()
endfunction()

# lurewick_program(name source libraries...)
function(lurewick_program name source)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled)
  endif()
endfunction()

# lurewick_tests(name LABEL label LIBRARIES ... [FOLDER folder] [NEEDS programs...] [TIMEOUT seconds] [COST weight])
# A test program from the .cpp files of one folder. Each test runs in a process of its own; CTest starts tests of a
# higher COST first, even before it has timed them.
function(lurewick_tests name)
  cmake_parse_arguments(ARG "" "LABEL;FOLDER;TIMEOUT;COST" "LIBRARIES;NEEDS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  lurewick_sources(sources FLAT ${ARG_FOLDER})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock_main)
  target_precompile_headers(${name} REUSE_FROM precompiled_tests)
  if(ARG_NEEDS)
    add_dependencies(${name} ${ARG_NEEDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
    ENVIRONMENT TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/ThreadSanitizer.supp)
endfunction()

# lurewick_benchmark(Name libraries...): bench/Name.cpp becomes bench_Name, built by the target "benchmarks".
add_custom_target(benchmarks)
function(lurewick_benchmark name)
  add_executable(bench_${name} EXCLUDE_FROM_ALL ${name}.cpp AllocationCount.cpp)
  target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark_main)
  add_dependencies(benchmarks bench_${name})
endfunction()

# lurewick_fuzzer(Name LABEL label SOURCES ... LIBRARIES ...): fuzz/Name.cpp becomes fuzz_Name, and CTest runs a short
# stretch of it from the recorded inputs of fuzz/corpus/Name with the markers of fuzz/Name.dict; what it finds on the way
# goes to a folder of the build, emptied each time. SOURCES, relative to the checkout, are compiled into it with
# coverage so that they guide the search.
function(lurewick_fuzzer name)
  if(NOT LUREWICK_SANITIZERS MATCHES "address")
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBRARIES" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  add_executable(fuzz_${name} ${name}.cpp ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer -Wl,--allow-multiple-definition)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBRARIES})
  set(found ${CMAKE_BINARY_DIR}/fuzz-found/${name})
  add_test(NAME Fuzz.${name} COMMAND sh -c "rm -rf '${found}' && mkdir -p '${found}' && exec \"$0\" \"$@\""
    $<TARGET_FILE:fuzz_${name}> -runs=20000 -seed=1 -dict=${CMAKE_SOURCE_DIR}/fuzz/${name}.dict ${found}
    ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(Fuzz.${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300)
endfunction()
