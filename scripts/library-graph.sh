#!/usr/bin/env bash
# The library graph as CMake sees it: fails when it has a cycle, and with OUT.svg also draws
# it (Debian's graphviz). usage: scripts/library-graph.sh BUILD_DIR [OUT.svg]
set -euo pipefail
build=${1:?usage: scripts/library-graph.sh BUILD_DIR [OUT.svg]}
out=${2:-}
dot_file="$build/library-graph/zubrel.dot"
mkdir -p "$(dirname "$dot_file")"
cmake --graphviz="$dot_file" "$build" >/dev/null

# Edges as "from to" pairs of target names; tsort rejects any loop.
edges=$(sed -n 's/^ *"\(node[0-9]*\)" -> "\(node[0-9]*\)".*\/\/ \(.*\) -> \(.*\)$/\3 \4/p' "$dot_file")
if ! tsort <<<"$edges" >/dev/null 2>"$build/library-graph/tsort.txt"; then
    echo "The library graph has a cycle:" >&2
    cat "$build/library-graph/tsort.txt" >&2
    exit 1
fi
echo "Library graph: $(wc -l <<<"$edges") links, no cycle"
if [ -n "$out" ]; then
    # Without CMake's legend of target kinds: the picture shows only the project's libraries.
    sed '/^subgraph clusterLegend {/,/^}/d' "$dot_file" | dot -Tsvg -o "$out"
    echo "Drawn into $out"
fi
