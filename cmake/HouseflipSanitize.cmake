# Instrumented builds, for every target of the tree (our code and the tests; Debian's libraries
# stay as they are):
#   HOUSEFLIP_SANITIZE  a -fsanitize list, e.g. "address,undefined" (g++ or clang). Any finding
#                       stops the program with a report (no recovery), so a test run fails on it.
#   HOUSEFLIP_FUZZ      the libFuzzer targets in fuzz/ (clang only); it turns on address and
#                       undefined when HOUSEFLIP_SANITIZE is empty, and adds the coverage
#                       libFuzzer steers by to every library the targets link.
option(HOUSEFLIP_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)
set(HOUSEFLIP_SANITIZE "" CACHE STRING "Sanitizers for every target (a -fsanitize list, e.g. address,undefined)")

if(HOUSEFLIP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "HOUSEFLIP_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang, as `make fuzz` does")
  endif()
  if(NOT HOUSEFLIP_SANITIZE)
    set(HOUSEFLIP_SANITIZE "address,undefined")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(HOUSEFLIP_SANITIZE)
  # Frame pointers keep the reports' stacks whole; undefined behaviour is an error, not a line.
  add_compile_options(-fsanitize=${HOUSEFLIP_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${HOUSEFLIP_SANITIZE})
  if(HOUSEFLIP_SANITIZE MATCHES "undefined")
    # Neither compiler counts a float converted to an integer that cannot hold it as part of
    # "undefined"; it is undefined all the same (a position or a time far out of range), so it is
    # checked with the rest.
    add_compile_options(-fsanitize=float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=float-cast-overflow)
    # clang 14's check of indirect calls' function types cannot place its data in front of the
    # split parts of a coroutine ("Cannot represent a difference across sections"): our routines
    # are coroutines, so that one check is left out.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_compile_options(-fno-sanitize=function)
    endif()
  endif()
endif()

# Sources of other projects that we compile into a target of ours (Debian's ImGui backends) are
# not ours to fix: they build without the sanitizers, so a finding always points at our code.
function(hf_not_sanitized target)
  if(HOUSEFLIP_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
