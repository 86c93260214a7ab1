zubrel_bench(bench_content SOURCES bench_content.cpp LIBS content)
