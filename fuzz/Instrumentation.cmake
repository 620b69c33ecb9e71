# Compiler instrumentation for every target of the build, chosen by the
# options ZOL_SANITIZE and ZOL_FUZZ. Included from the top CMakeLists.txt
# before any target is made.

if(ZOL_SANITIZE OR ZOL_FUZZ)
    # Any undefined behaviour stops the program, so that a test or a fuzz
    # run fails on it instead of printing a line nobody reads.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZOL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZOL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage feedback for libFuzzer in every library; only the fuzz
    # targets themselves link libFuzzer's main (see fuzz/CMakeLists.txt).
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
