# The server's load benchmark is bench/server/load.sh (run by `./run bench`); this program
# writes the signed request paths that wrk walks.
if(TARGET zubrel_server_core)
    add_executable(server_bench_requests server/make_requests.cpp)
    target_link_libraries(server_bench_requests PRIVATE zubrel_server_core)
    zubrel_warnings(server_bench_requests)
endif()

# The duel benchmark's helper: handed matches answered, and rank timings.
if(TARGET zubrel_server_core)
    pkg_check_modules(BENCH_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_executable(server_bench_duels server/duel_requests.cpp)
    target_link_libraries(server_bench_duels PRIVATE zubrel_server_core PkgConfig::BENCH_HTTPLIB)
    zubrel_warnings(server_bench_duels)
endif()
