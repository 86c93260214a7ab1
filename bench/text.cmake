zubrel_bench(bench_text SOURCES bench_text.cpp LIBS engine)
# The allocation counter replaces operator new/delete with malloc/free on purpose.
target_compile_options(bench_text PRIVATE -Wno-mismatched-new-delete)
