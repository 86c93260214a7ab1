# The server's load benchmark is bench/server/load.sh (run by `./run bench`); this program
# writes the signed request paths that wrk walks.
if(TARGET zubrel_server_core)
    add_executable(server_bench_requests server/make_requests.cpp)
    target_link_libraries(server_bench_requests PRIVATE zubrel_server_core)
    zubrel_warnings(server_bench_requests)
endif()
