#!/usr/bin/env bash
# Load on loopback: wrk against zubrel-server (get_user and update_user, 64 and 1,024 keep-alive
# connections, on SQLite and on PostgreSQL) and against nginx answering a fixed JSON body, the
# reference limit; then the duels: challenge_user, and with 10,000, 100,000 and 1,000,000
# players in the month's table get_user_rank, get_challenge_record and challenge_result, with
# the rank computation timed at each size. Same core budget for both: the server (4 HTTP
# threads) or nginx (4 workers) on cores 0-3, wrk on cores 4-7, PostgreSQL on cores 8-9.
#   bench/server/load.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: load.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-5}
server_bin=$build/server/zubrel-server
config=$build/server/zubrel-server.json
make_requests=$build/bench/server_bench_requests
duel_helper=$build/bench/server_bench_duels
duelists=${ZUBREL_BENCH_DUELISTS:-30000}
accounts=1000
paths_per_run=${ZUBREL_BENCH_PATHS:-1200000}

for tool in wrk nginx taskset sqlite3 "$server_bin" "$make_requests" "$duel_helper"; do
    command -v "$tool" >/dev/null || { echo "server bench: $tool is missing" >&2; exit 1; }
done
if [ "$(nproc)" -lt 10 ]; then
    echo "server bench: needs 10 cores for its pinning, this machine has $(nproc); skipped"
    exit 0
fi
serve_cores=0-3
load_cores=4-7
database_cores=8-9
# Each connection is a descriptor on both sides.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d /tmp/zubrel-bench-XXXXXX)
chmod 755 "$work"  # the database cluster's user works below it
server_pid=""
nginx_pid=""
pg_bin=$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)
[ -x "$pg_bin/initdb" ] || pg_bin=/usr/lib/postgresql/15/bin
as_postgres=()
[ "$(id -u)" -eq 0 ] && as_postgres=(runuser -u postgres --)

cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    if [ -f "$work/pg/data/postmaster.pid" ]; then
        "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start_server() {  # start_server DATABASE
    rm -f "$work/port"
    taskset -c "$serve_cores" "$server_bin" --config "$config" --port 0 --port-file "$work/port" \
        --threads 4 --data-dir "$work" --database "$1" >"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
    [ -s "$work/port" ] || { cat "$work/server.log" >&2; exit 1; }
    port=$(cat "$work/port")
}

stop_server() {  # sets `commits` to the commits the run made
    kill "$server_pid"
    wait "$server_pid" || true
    server_pid=""
    commits=$(sed -n 's/.*stopped: \([0-9]*\) requests in \([0-9]*\) commits.*/\2/p' "$work/server.log")
}

load() {  # load PORT CONNECTIONS PATH_FILE [wrap] -> RESULT line
    taskset -c "$load_cores" wrk -t4 -c "$2" -d "${seconds}s" --timeout 10s -s "$here/walk.lua" \
        "http://127.0.0.1:$1" -- "$3" 4 "${4:-}" | grep '^RESULT'
}

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$2"; }

results=()
record() {  # record TARGET METHOD CONNECTIONS RESULT [COMMITS]
    local line="$1 $2 c=$3 $4"
    if [ -n "${5:-}" ]; then
        line="$line commits_per_s=$(awk -v c="$5" -v s="$(field seconds "$4")" 'BEGIN { printf "%.0f", c / s }')"
    fi
    results+=("$line")
    echo "$line"
}

# ZUBREL_BENCH_ONLY=duels skips the nginx reference and the profile methods.
only=${ZUBREL_BENCH_ONLY:-}
if [ "$only" != duels ]; then
# --- nginx, the reference --------------------------------------------------------------------
nginx_port=$(free_port)
mkdir -p "$work/nginx/logs"
body=$(printf '{"error":0,"msg":"","data":{"id":"00000002","uid":"bench-device-0","name":"tovin","rank":"0","nationality":"CN","icon":"0","cup_seq":"0"}}')
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 4;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log warn;
events { worker_connections 8192; }
http {
    access_log off;
    keepalive_requests 100000000;
    keepalive_timeout 60s;
    server {
        listen 127.0.0.1:$nginx_port;
        location / { default_type application/json; return 200 '$body'; }
    }
}
CONF
taskset -c "$serve_cores" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
sleep 0.5
# nginx checks no nonce, so a short list of paths serves it over and over.
"$make_requests" "$config" get_user "$accounts" 100000 "$work/nginx-paths.txt"
for connections in 64 1024; do
    record nginx get_user "$connections" "$(load "$nginx_port" "$connections" "$work/nginx-paths.txt" wrap)"
done
kill "$nginx_pid"; wait "$nginx_pid" 2>/dev/null || true; nginx_pid=""

fi

# --- PostgreSQL on its own cores ---------------------------------------------------------------
mkdir -p "$work/pg"
[ "$(id -u)" -eq 0 ] && chown postgres "$work/pg"
"${as_postgres[@]}" "$pg_bin/initdb" -D "$work/pg/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
taskset -c "$database_cores" "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -w -l "$work/pg/log" \
    -o "-k $work/pg -c listen_addresses= -c max_connections=50" start >/dev/null
"${as_postgres[@]}" "$pg_bin/createdb" -h "$work/pg" -U postgres zubrel_bench
postgres_uri="postgresql:///zubrel_bench?host=$work/pg&user=postgres"

if [ "$only" != duels ]; then
# --- the server on each engine ---------------------------------------------------------------
for engine in sqlite postgresql; do
    database=$work/bench.sqlite
    [ "$engine" = postgresql ] && database=$postgres_uri
    # Accounts made beforehand, one get_user each.
    start_server "$database"
    "$make_requests" "$config" get_user "$accounts" "$accounts" "$work/accounts.txt"
    load "$port" 64 "$work/accounts.txt" >/dev/null || true
    stop_server
    for method in get_user update_user; do
        for connections in 64 1024; do
            start_server "$database"
            "$make_requests" "$config" "$method" "$accounts" "$paths_per_run" "$work/paths.txt"
            result=$(load "$port" "$connections" "$work/paths.txt")
            stop_server
            record "server-$engine" "$method" "$connections" "$result" "$commits"
        done
    done
done
fi

# --- duels ------------------------------------------------------------------------------------
ask() {  # ask DATABASE SQL: one value a line
    if [ "$engine" = postgresql ]; then
        "${as_postgres[@]}" psql -q -At -h "$work/pg" -U postgres -d zubrel_bench -v ON_ERROR_STOP=1 -c "$2"
    else
        sqlite3 "$1" "$2"
    fi
}

# PLAYERS standings of this month (with their rounds), as a month of play leaves them; one in
# 20 of them was beaten 60 times (the records before the newest 6 read).
populate() {  # populate DATABASE PLAYERS
    local month top numbers sql
    month=$(date -u +%Y%m)
    top=$(ask "$1" "SELECT COALESCE(MAX(gid), 1) FROM players")
    numbers="WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)"
    [ "$engine" = postgresql ] && numbers="WITH n(i) AS (SELECT generate_series(1, $2))"
    sql="BEGIN;
$numbers
INSERT INTO players (gid, uid, name, nationality, icon)
SELECT $top + i, 'bench-standing-' || ($top + i), 'Bench', 'DE', '0' FROM n;
INSERT INTO recorded_rounds (gid, cup_seq, heights, times, recorded_at)
SELECT gid, 0, '0,1,2', '5,12,20', 0 FROM players WHERE gid > $top;
INSERT INTO month_points (month, gid, points, wins, reached_ms)
SELECT $month, gid, (gid * 7919) % 301, 0, gid FROM players WHERE gid > $top;
INSERT INTO challenge_records (owner_gid, challenger_gid, vtime, dec_rank, is_read)
SELECT o.gid, c.gid, $(date -u +%s) - (o.gid - c.gid) * 600, (o.gid - c.gid) % 40,
       CASE WHEN o.gid - c.gid > 6 THEN 1 ELSE 0 END
FROM players o JOIN players c ON c.gid BETWEEN o.gid - 60 AND o.gid - 1
WHERE o.gid > $top AND o.gid % 20 = 0 ORDER BY o.gid, c.gid;
DELETE FROM points_counts WHERE month = $month;
INSERT INTO points_counts (month, points, players) SELECT $month, points, count(*) FROM month_points WHERE month = $month GROUP BY points;
COMMIT;"
    if [ "$engine" = postgresql ]; then
        # New players take their ids from the sequence: past the ones given here. The
        # statistics are the ones autovacuum keeps after a month of play.
        ask "$1" "$sql SELECT setval('player_gid', (SELECT MAX(gid) FROM players)); ANALYZE;" >/dev/null
    else
        ask "$1" "$sql"
    fi
}

# Callers of the list methods, spread over the month's table, and owners of records.
pick_callers() {  # pick_callers DATABASE
    local month
    month=$(date -u +%Y%m)
    ask "$1" "SELECT p.uid FROM month_points m JOIN players p ON p.gid = m.gid WHERE m.month = $month ORDER BY random() LIMIT 10000" >"$work/ranked.txt"
    ask "$1" "SELECT uid FROM players WHERE gid IN (SELECT DISTINCT owner_gid FROM challenge_records) ORDER BY random() LIMIT 10000" >"$work/beaten.txt"
}

for engine in sqlite postgresql; do
    database=$work/duels.sqlite
    if [ "$engine" = postgresql ]; then
        "${as_postgres[@]}" dropdb -h "$work/pg" -U postgres zubrel_bench
        "${as_postgres[@]}" createdb -h "$work/pg" -U postgres zubrel_bench
        database=$postgres_uri
    fi
    start_server "$database"  # migrates and seeds
    "$make_requests" "$config" challenge_user "$accounts" "$paths_per_run" "$work/paths.txt"
    record "server-$engine" challenge_user 64 "$(load "$port" 64 "$work/paths.txt")"
    stop_server
    populated=0
    for players in 10000 100000 1000000; do
        seeding_started=$(date +%s.%N)
        populate "$database" $(( players - populated ))
        populated=$players
        seeding_seconds=$(awk -v a="$seeding_started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
        echo "$engine standings_added=$players seeding_s=$seeding_seconds $("$duel_helper" ranks "$database" | sed 's/^RANKS //')" | tee -a "$work/ranks.txt"
        pick_callers "$database"
        for method in get_user_rank:ranked get_challenge_record:beaten; do
            echo "$engine players=$players $(taskset -c "$load_cores" "$duel_helper" lists "$database" "${method%:*}" "$work/${method#*:}.txt" | sed 's/^LISTS //')" | tee -a "$work/lists.txt"
        done
        # The ranking lists read by players all over the table and by players outside it (who
        # stand at its end); the records read by their owners, polled and then opened.
        for run in get_user_rank:@$work/ranked.txt get_user_rank/outside:$accounts \
                   get_challenge_record:@$work/beaten.txt "get_challenge_record?read=1:@$work/beaten.txt"; do
            method=${run%%:*}
            start_server "$database"
            "$make_requests" "$config" "${method%/*}" "${run#*:}" "$paths_per_run" "$work/paths.txt"
            record "server-$engine" "$method@$players" 8 "$(load "$port" 8 "$work/paths.txt")"
            stop_server
        done
        # Few connections show the latency of a result; many, the throughput.
        for connections in 8 64; do
            start_server "$database"
            "$duel_helper" results "$config" "$port" "$duelists" "$work/results.txt"
            record "server-$engine" "challenge_result@$players" "$connections" "$(load "$port" "$connections" "$work/results.txt")"
            stop_server
        done
    done
done

# --- summary ---------------------------------------------------------------------------------
echo
if [ "$only" != duels ]; then
echo "== server against nginx (same 4 cores)"
for connections in 64 1024; do
    reference=""
    for line in "${results[@]}"; do
        [[ "$line" == "nginx get_user c=$connections "* ]] && reference=$(field rps " $line")
    done
    for line in "${results[@]}"; do
        [[ "$line" == server-*" c=$connections "* && "$line" != *challenge* ]] || continue
        rps=$(field rps " $line")
        echo "$(cut -d' ' -f1-3 <<<"$line") rps=$rps ratio_to_nginx=$(awk -v a="$rps" -v b="$reference" 'BEGIN { printf "%.2f", a / b }') p50_ms=$(field p50_ms " $line") p99_ms=$(field p99_ms " $line") errors=$(( $(field answer_errors " $line") + $(field socket_errors " $line") )) commits_per_s=$(field commits_per_s " $line")"
    done
done
fi
echo
echo "== duels (challenge_result, get_user_rank, get_challenge_record by players in the month's table)"
for line in "${results[@]}"; do
    [[ "$line" == *challenge* || "$line" == *get_user_rank* ]] || continue
    echo "$(cut -d' ' -f1-3 <<<"$line") rps=$(field rps " $line") p50_ms=$(field p50_ms " $line") p99_ms=$(field p99_ms " $line") errors=$(( $(field answer_errors " $line") + $(field socket_errors " $line") )) ran_out=$(field ran_out " $line")"
done
echo
echo "== rank computation (through the storage, one connection)"
cat "$work/ranks.txt"
echo
echo "== the list methods' database work (through the storage, one connection, no HTTP)"
cat "$work/lists.txt"
