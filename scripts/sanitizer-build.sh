# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: how the sanitizer builds are
# configured and built, and the options their runs take. One AddressSanitizer build
# (build-asan) serves the test suite and the fuzz regression run.

# -O1 with line tables only (-g1) compiles faster than -O2 -g, and the sanitizers'
# reports still give function, file and line. No benchmarks.
# sanitizer_build <folder> <sanitizer flags> <fuzz replayers ON|OFF> [cmake --build arguments...]
sanitizer_build() {
  local folder="$1" flags="$2" replay="$3"
  shift 3
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer" -DOVX_BUILD_BENCH=OFF -DOVX_FUZZ_REPLAY="$replay" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$folder" -j "${OVX_JOBS:-$(nproc)}" "$@"
}

# float-cast-overflow is not part of GCC's "undefined" group: a double that does not
# fit an int is exactly what the map painting must never convert.
ASAN_BUILD_DIR=build-asan
ASAN_BUILD_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"

# No strict_string_checks: libxkbcommon-x11 (the X server tests) passes strndup a name
# that is not NUL-terminated within its length, which strndup allows.
asan_environment() {
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}
