zubrel_bench(bench_layout SOURCES bench_layout.cpp LIBS engine)
