# The fuzzing build: clang with libFuzzer's coverage, AddressSanitizer and UBSan in every library, and the fuzz targets
# of fuzz/ in place of the tests. The libraries share the sanitizers' runtime with the targets that load them.
option(PAGEWELL_FUZZ "Build the fuzz targets of fuzz/ with clang, in place of the tests" OFF)
if(PAGEWELL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang")
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir OUTPUT_VARIABLE runtime_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    add_compile_options(-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize=vptr
                        -fno-sanitize-recover=all -fno-omit-frame-pointer
                        # The code is kept free of GCC's warnings; clang's own are not errors here.
                        -Wno-error)
    add_link_options(-fsanitize=address,undefined -shared-libasan "LINKER:-rpath,${runtime_dir}")
endif()
