# The desktop program run whole as a child process.
if(TARGET zubrel)
    zubrel_bench(bench_programs SOURCES bench_programs.cpp child_process.cpp
        LIBS test_support zubrel_resources)
    add_dependencies(bench_programs zubrel)
    target_compile_definitions(bench_programs PRIVATE
        ZUBREL_DESKTOP_PROGRAM="$<TARGET_FILE:zubrel>")
endif()
