zubrel_bench(bench_cups SOURCES bench_cups.cpp LIBS cups)
if(TARGET game_test_support)
    zubrel_bench(bench_cup_nodes SOURCES bench_cup_nodes.cpp LIBS cups game_test_support)
endif()
