#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS each (at most JOBS at once) and prints what
# each covered. New inputs go to build/fuzz/corpus/<target>, crashes to build/fuzz/crashes/<target>;
# the committed corpora and seeds are only read. Exits 1 when any target found a crash.
set -euo pipefail
seconds=${1:-60}
jobs=${2:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/fuzz/fuzz"
out="$root/build/fuzz"

run_one() {  # run_one <target>
    local target=$1 work="$out/corpus/$1" crashes="$out/crashes/$1/" log="$out/logs/$1.log"
    mkdir -p "$work" "$crashes" "$out/logs"
    local seeds=()
    while IFS= read -r dir; do
        [ -n "$dir" ] && seeds+=("$dir")
    done < "$bin/fuzz_$target.seeds"
    set +e
    "$bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes" "$work" "${seeds[@]}" >"$log" 2>&1
    echo $? >"$log.rc"
    set -e
}

targets=()
for exe in "$bin"/fuzz_*; do
    [ -x "$exe" ] && [ -f "$exe" ] && targets+=("${exe##*/fuzz_}")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built under $bin" >&2; exit 1; }

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-22s %10s %22s %8s %7s  %s\n' target runs "covered edges" features corpus result
for target in "${targets[@]}"; do
    log="$out/logs/$target.log"
    rc=$(cat "$log.rc")
    total=$(grep -m1 -oE 'Loaded [0-9]+ modules +\(([0-9]+) inline 8-bit counters' "$log" |
        grep -oE '\(([0-9]+)' | tr -d '(' || true)
    status=$(grep -E '(#[0-9]+).*cov: [0-9]+' "$log" | tail -1)
    cov=$(grep -oE 'cov: [0-9]+' <<<"$status" | grep -oE '[0-9]+' || echo 0)
    ft=$(grep -oE 'ft: [0-9]+' <<<"$status" | grep -oE '[0-9]+' || echo 0)
    corp=$(grep -oE 'corp: [0-9]+' <<<"$status" | grep -oE '[0-9]+' || echo 0)
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
    percent=$(awk -v c="$cov" -v t="${total:-0}" 'BEGIN { if (t > 0) printf "%.1f", 100 * c / t; else print "?" }')
    result=clean
    if [ "$rc" != 0 ]; then
        result="CRASH (exit $rc; see $log and $out/crashes/$target/)"
        failed=1
    fi
    printf '%-22s %10s %12s/%-6s %5s%% %8s %7s  %s\n' "$target" "$runs" "$cov" "${total:-?}" \
        "$percent" "$ft" "$corp" "$result"
done
exit $failed
