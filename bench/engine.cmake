zubrel_bench(bench_engine_frame SOURCES bench_engine_frame.cpp allocation_counter.cpp LIBS engine_headless)
# The allocation counter replaces operator new/delete with malloc/free on purpose.
target_compile_options(bench_engine_frame PRIVATE -Wno-mismatched-new-delete)
