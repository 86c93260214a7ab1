zubrel_bench(bench_assets SOURCES bench_assets.cpp)
target_compile_definitions(bench_assets PRIVATE ZUBREL_CMAKE_COMMAND="${CMAKE_COMMAND}"
                           ZUBREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
