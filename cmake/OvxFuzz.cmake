# The fuzz build (option OVX_FUZZ, off by default): every library and the fuzz targets
# are compiled by clang with AddressSanitizer and UndefinedBehaviorSanitizer and with
# libFuzzer's coverage instrumentation; only the targets under fuzz/ link libFuzzer's
# main. Configure a build folder of its own with CC=clang CXX=clang++ (scripts/fuzz.sh
# does this); the normal build never includes this file.
#
# Undefined behaviour stops the run like a crash, so that libFuzzer saves the input.
# Assertions stay on (no NDEBUG): a failed assertion is a finding too.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "OVX_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

set(OVX_SANITIZE_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(${OVX_SANITIZE_FLAGS} -fsanitize=fuzzer-no-link -O1 -g)
add_link_options(-fsanitize=address,undefined)

# No tests or benchmarks in this build: they have a build of their own.
set(OVX_BUILD_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(OVX_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
