# The HTTP round trip runs against the tests' loopback server.
if(TARGET loopback_server)
    zubrel_bench(bench_services SOURCES bench_services.cpp
        LIBS engine loopback_server benchmark::benchmark_main)
endif()
