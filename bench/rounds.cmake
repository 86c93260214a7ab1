zubrel_bench(bench_rounds SOURCES bench_rounds.cpp LIBS autoplay zubrel_resources test_support)
