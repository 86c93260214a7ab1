# What `cmake --graphviz` draws (scripts/library-graph.sh): the libraries of the engine, the
# game and the programs, without executables, tests, build tools or system libraries.
set(GRAPHVIZ_GRAPH_NAME "zubrel")
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_CUSTOM_TARGETS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS ".*test.*" "loopback_server" "tool_support" "atlas_packer"
    "country_tables" "cup_sequences" "glyph_coverage" "string_tables" "benchmark.*" "pugixml.*"
    "zubrel_resources")
