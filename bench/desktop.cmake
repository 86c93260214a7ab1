# GL frames need the desktop backend, the gallery of screens and the game boot of the tests.
if(TARGET desktop_gallery AND TARGET game_test_support)
    zubrel_bench(bench_desktop SOURCES bench_desktop.cpp allocation_counter.cpp
        LIBS desktop_gallery engine_sdl game_test_support rounds)
    # The allocation counter replaces operator new/delete with malloc/free on purpose.
    target_compile_options(bench_desktop PRIVATE -Wno-mismatched-new-delete)
endif()
