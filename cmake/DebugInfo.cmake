# Every test program links most of the game, so uncompressed debug sections made a debug and a
# sanitizer build together take over 8 GB; compressed, debuggers and sanitizer reports read them
# as before.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz zubrel_compiler_has_gz)
check_linker_flag(CXX -gz zubrel_linker_has_gz)
if(zubrel_compiler_has_gz AND zubrel_linker_has_gz)
    add_compile_options($<$<CONFIG:Debug>:-gz>)
    add_link_options($<$<CONFIG:Debug>:-gz>)
endif()
