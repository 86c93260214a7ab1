zubrel_bench(bench_cups SOURCES bench_cups.cpp LIBS cups)
