zubrel_bench(bench_text SOURCES bench_text.cpp allocation_counter.cpp LIBS engine_headless)
# The allocation counter replaces operator new/delete with malloc/free on purpose.
target_compile_options(bench_text PRIVATE -Wno-mismatched-new-delete)
