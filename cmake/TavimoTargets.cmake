# Flags every target of our own gets. Third-party headers come in as SYSTEM so that
# -Werror only ever judges our code.
#
# -ffp-contract=off: the numerical core must give the same bits on every machine and at
# every optimisation level, because its tolerance tests decide outcomes. No fused
# multiply-add contraction, and never -ffast-math.
function(tavimo_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -ffp-contract=off -fno-fast-math)
  if(TAVIMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports -Wrestrict on std::string concatenation inlined at -O3 where no
  # overlap can happen (GCC bug 105329, fixed in GCC 13): a false positive in libstdc++'s
  # own code, silenced for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# tavimo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [QT] [ENV <k=v>...])
# One GoogleTest executable registered with CTest. QT marks tests that create widgets:
# they run on the offscreen platform.
function(tavimo_add_test)
  cmake_parse_arguments(ARG "QT" "NAME;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  tavimo_target_defaults(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT ARG_QT)
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # GCC 12 at -O3 (the Release build, where CI runs the suite) takes the std::string and
  # std::function members of the tests' tables of cases for possibly uninitialised inside
  # libstdc++'s own code; -O2 and GCC 13 do not. A false positive in the tests only: the
  # code under test keeps the warning as an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${ARG_NAME} PRIVATE -Wno-maybe-uninitialized)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set(env "TAVIMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${ARG_ENV})
  if(ARG_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
