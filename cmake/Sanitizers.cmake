# Sanitizer and fuzzing builds.
#
#   -DTAVIMO_SANITIZE=address,undefined   every target of the tree (ours and the tests) is
#                                          compiled and linked with these sanitizers
#   -DTAVIMO_FUZZ=ON                      (clang only) instruments every target for libFuzzer
#                                          and builds the fuzz targets of tests/fuzz
#
# Applied as directory-wide options before any target is made, so nothing escapes them.
# Undefined behaviour is fatal (-fno-sanitize-recover): a sanitizer run that only prints
# would count as passed.
set(TAVIMO_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined (empty: none)")
option(TAVIMO_FUZZ "Build the libFuzzer targets of tests/fuzz (needs clang)" OFF)

if(TAVIMO_SANITIZE)
  add_compile_options(-fsanitize=${TAVIMO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TAVIMO_SANITIZE})
  # gcc's flow analysis is confused by the sanitizers' instrumentation and reports
  # uninitialised values inside libstdc++ (std::regex, std::function) that the normal
  # build does not; the normal build still checks for them with -Werror.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(TAVIMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVIMO_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback for the libraries; only the fuzz executables link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
