zubrel_bench(bench_sprites SOURCES bench_sprites.cpp allocation_counter.cpp
    LIBS engine_headless zubrel_resources)
# The allocation counter replaces operator new/delete with malloc/free on purpose.
target_compile_options(bench_sprites PRIVATE -Wno-mismatched-new-delete)
