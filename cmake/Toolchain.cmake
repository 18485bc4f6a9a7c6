if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR
    "Lurewick needs clang 19 or newer, but this is ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}. "
    "(g++ 12 destroys temporaries inside co_await twice.) Run scripts/play, or cmake --preset release.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_PCH_INSTANTIATE_TEMPLATES ON)
# By default the header is also included by its absolute path, which no other checkout would find in the cache.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

# No contraction: the same seed must give the same fight on every machine.
add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
  -Wno-missing-designated-field-initializers -ffp-contract=off -fPIE -pthread
  "SHELL:-Xclang -fno-pch-timestamp")
# The standard library of Debian 12 trips this warning inside its own stable sorts.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold -pthread)

set(LUREWICK_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
if(LUREWICK_SANITIZERS)
  add_compile_options(-fsanitize=${LUREWICK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LUREWICK_SANITIZERS})
endif()
if(LUREWICK_SANITIZERS MATCHES "undefined")
  # The address sanitizer finds the same faults, and these checks double the compile time.
  add_compile_options(-fno-sanitize=vptr,function,alignment,null,pointer-overflow,nonnull-attribute)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

# Paths are made relative to the checkout, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
    CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
