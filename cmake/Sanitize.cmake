# Instrumented builds, chosen before any target is declared.
#   MORVA_SANITIZE: AddressSanitizer, UndefinedBehaviorSanitizer and leak
#     detection on the library, the executable and the tests (gcc or clang).
#   MORVA_FUZZ: clang's libFuzzer; the library is instrumented for coverage
#     and fuzz/ adds one target per reader, fuzzed by hand (fuzz/run.sh) and
#     replayed over its seeds and regression inputs by scripts/fuzz-replay.sh.
option(MORVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MORVA_FUZZ "Build the libFuzzer targets under fuzz/ (clang)" OFF)

set(MORVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)

if(MORVA_SANITIZE OR MORVA_FUZZ)
  add_compile_options(${MORVA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  # Release keeps its optimisation; -g gives the reports file and line.
  add_compile_options(-g)
endif()

if(MORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MORVA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage for the fuzzer everywhere; the fuzz targets add -fsanitize=fuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
