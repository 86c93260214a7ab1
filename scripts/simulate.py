#!/usr/bin/env python3
"""Duels between bots on a local reference game server.

Starts zubrel-server on a free loopback port with a fresh SQLite database, runs PLAYERS bot
processes at once (each its own device, `zubrel --headless --autoplay DUELS --mode pvp`),
then stops the server and prints this month's duel table from its database, what each bot
played, and the errors: HTTP errors (no answer), envelope errors (an answer with an "error")
and the refusals in the server's log. The bots play by the rules, so every error is the
server's. Exits 1 when there was an error, a bot failed or the table disagrees with the wins
the bots saw.

With --server URL the bots duel on that running server instead (the one `./run play` started,
say), so they meet its players' recorded rounds: every ranked win over a player outside the
run leaves that player a challenge record, listed at the end. The server's database and log
are its own then, so the table and the refusals are not read.
"""

import argparse
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# A duel takes about a tenth of a second of real time; a bot that needs far longer is stuck.
SECONDS_PER_DUEL = 2.0
SHORTEST_WAIT = 60.0


def positive(limit):
    def parse(text):
        value = int(text)
        if not 1 <= value <= limit:
            raise argparse.ArgumentTypeError(f"takes 1 to {limit}, not {text}")
        return value
    return parse


def parse_arguments():
    parser = argparse.ArgumentParser(prog="./run simulate", description=__doc__.splitlines()[0])
    parser.add_argument("--players", type=positive(64), default=4, help="bot processes (default 4)")
    parser.add_argument("--duels", type=positive(1000), default=5, help="duels each (default 5)")
    parser.add_argument("--build", default="build/dev", help="the build tree (default build/dev)")
    parser.add_argument("--server", type=server_url, metavar="URL",
                        help="duel on this running game server, e.g. the one `./run play` "
                             "printed, instead of a fresh one")
    return parser.parse_args()


def server_url(text):
    if not text.startswith(("http://", "https://")) or text.endswith("/"):
        raise argparse.ArgumentTypeError(f"takes a URL such as http://127.0.0.1:8080, not {text}")
    return text


def start_server(build, folder):
    port_file = os.path.join(folder, "port")
    log = open(os.path.join(folder, "server.log"), "w")
    server = subprocess.Popen(
        [os.path.join(build, "server", "zubrel-server"), "--port", "0", "--port-file", port_file,
         "--data-dir", os.path.join(folder, "server"), "--database", "simulate.sqlite"],
        stdout=log, stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if os.path.exists(port_file):
            with open(port_file) as f:
                port = f.read().strip()
            if port:
                return server, int(port)
        if server.poll() is not None:
            break
        time.sleep(0.05)
    stop(server)
    raise SystemExit("The game server did not start; its log: " + log.name)


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def run_bots(build, folder, url, players, duels):
    """Every bot at once; each one's exit code (None when it was stopped) and printed lines."""
    bots = []
    for number in range(1, players + 1):
        out = open(os.path.join(folder, f"bot-{number}.jsonl"), "w")
        err = open(os.path.join(folder, f"bot-{number}.log"), "w")
        process = subprocess.Popen(
            [os.path.join(build, "desktop", "zubrel"), "--headless", "--autoplay", str(duels),
             "--mode", "pvp", "--server", url, "--json", "--seed", str(number),
             "--writable-dir", os.path.join(folder, f"bot-{number}")],
            stdout=out, stderr=err)
        bots.append((process, out, err))
    deadline = time.monotonic() + max(SHORTEST_WAIT, duels * SECONDS_PER_DUEL)
    results = []
    for process, out, err in bots:
        try:
            code = process.wait(timeout=max(0.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            code = None
        out.close()
        err.close()
        lines = []
        with open(out.name) as f:
            for line in f:
                try:
                    lines.append(json.loads(line))
                except json.JSONDecodeError:
                    # A line cut short by a crash: the exit code tells.
                    break
        results.append((code, lines, err.name))
    return results


def monthly_table(database):
    """This month's standings: (rank, id, name, points, wins), ties ordered by who got there first."""
    connection = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    try:
        month = connection.execute("SELECT MAX(month) FROM month_points").fetchone()[0]
        if month is None:
            return None, []
        rows = connection.execute(
            "SELECT m.gid, p.name, m.points, m.wins FROM month_points m"
            " JOIN players p ON p.gid = m.gid WHERE m.month = ?"
            " ORDER BY m.points DESC, m.reached_ms, m.gid", (month,)).fetchall()
    finally:
        connection.close()
    table = []
    for gid, name, points, wins in rows:
        rank = 1 + sum(1 for row in rows if row[2] > points)
        table.append((rank, f"{gid:08d}", name, points, wins))
    return month, table


def count_errors(lines):
    """HTTP and envelope errors of one bot's match and upload requests."""
    http = envelope = 0
    for duel in lines:
        for key in ("matchError", "uploadError"):
            failure = duel.get(key)
            if failure:
                if failure["kind"] == "http":
                    http += 1
                else:
                    envelope += 1
    return http, envelope


def records_left(results):
    """Per player outside the run: its name and the bots that beat its round in a ranked duel."""
    bots = {lines[0]["playerId"] for _, lines, _ in results if lines}
    beaten = {}
    for _, lines, _ in results:
        for duel in lines:
            opponent = duel.get("opponent", {}).get("uid")
            if duel.get("outcome") == "win" and "server" in duel and opponent not in bots:
                _, winners = beaten.setdefault(opponent, (duel["opponent"]["name"], []))
                winners.append(duel["playerId"])
    return beaten


def print_bots(results, players, duels, seconds):
    """What each bot played; its number by its public id, the failed bots and the error counts."""
    bot_of = {}
    http = envelope = 0
    failed = []
    print(f"{players} bots, {duels} duels each, in {seconds:.1f} s")
    print("bot  id        duels  win draw lose")
    for number, (code, lines, log) in enumerate(results, start=1):
        played = [duel for duel in lines if "outcome" in duel]
        if lines:
            bot_of[lines[0]["playerId"]] = number
        outcomes = [duel["outcome"] for duel in played]
        player = lines[0]["playerId"] if lines else "-"
        print(f"{number:3}  {player:8}  {len(played):5}  {outcomes.count('win'):3}"
              f" {outcomes.count('draw'):4} {outcomes.count('lose'):4}")
        bot_http, bot_envelope = count_errors(lines)
        http += bot_http
        envelope += bot_envelope
        if code != 0:
            failed.append(f"bot {number} " + ("was stopped" if code is None else f"exited {code}")
                          + f" (see {os.path.basename(log)})")
    print()
    return bot_of, http, envelope, failed


def check_table(month, table, results, bot_of):
    """Prints the table; the bots whose ranked wins the table does not hold."""
    if month is None:
        print("Monthly table: no ranked duel this month")
    else:
        print(f"Monthly table {month // 100}-{month % 100:02d}:")
        print("rank  id        name              points  wins  bot")
        for rank, gid, name, points, wins in table:
            print(f"{rank:4}  {gid}  {name[:16]:16}  {points:6}  {wins:4}  {bot_of.get(gid, '-')}")
    # Every bot that had a duel ranked stands in the table with the wins it saw.
    standing = {gid: wins for _, gid, _, _, wins in table}
    failed = []
    for number, (code, lines, log) in enumerate(results, start=1):
        ranked = [duel for duel in lines if "server" in duel]
        if not ranked:
            continue
        wins = sum(1 for duel in ranked if duel["outcome"] == "win")
        if standing.get(ranked[0]["playerId"]) != wins:
            failed.append(f"bot {number} won {wins} ranked duels, but the table has "
                          f"{standing.get(ranked[0]['playerId'], 'no row')}")
    return failed


def print_records_left(results):
    beaten = records_left(results)
    if not beaten:
        print("No bot beat the round of a player outside this run: nobody got a challenge record")
        return
    print("Challenge records left for players outside this run (their message list shows them):")
    print("id        name              records  from the bots")
    for gid, (name, winners) in sorted(beaten.items()):
        print(f"{gid:8}  {name[:16]:16}  {len(winners):7}  {', '.join(sorted(set(winners)))}")


def main():
    arguments = parse_arguments()
    programs = ["desktop/zubrel"] + ([] if arguments.server else ["server/zubrel-server"])
    for program in programs:
        if not os.access(os.path.join(arguments.build, program), os.X_OK):
            raise SystemExit(f"{arguments.build}/{program} was not built")
    with tempfile.TemporaryDirectory(prefix="zubrel-simulate-") as folder:
        started = time.monotonic()
        refusals = None
        if arguments.server:
            results = run_bots(arguments.build, folder, arguments.server, arguments.players,
                               arguments.duels)
        else:
            server, port = start_server(arguments.build, folder)
            try:
                results = run_bots(arguments.build, folder, f"http://127.0.0.1:{port}",
                                   arguments.players, arguments.duels)
            finally:
                stop(server)
            with open(os.path.join(folder, "server.log")) as f:
                refusals = sum(1 for line in f if " refused " in line)
        seconds = time.monotonic() - started

        bot_of, http, envelope, failed = print_bots(results, arguments.players, arguments.duels,
                                                    seconds)
        if arguments.server:
            print_records_left(results)
        else:
            month, table = monthly_table(os.path.join(folder, "server", "simulate.sqlite"))
            failed += check_table(month, table, results, bot_of)
        print()
        if refusals is None:
            print(f"Server errors: {http} HTTP, {envelope} envelope")
        else:
            print(f"Server errors: {http} HTTP, {envelope} envelope; {refusals} refusals in its log")
        if failed or http or envelope or refusals:
            # The logs outlive the run's folder, to be looked at.
            kept = tempfile.mkdtemp(prefix="zubrel-simulate-logs-")
            shutil.copytree(folder, kept, dirs_exist_ok=True)
            for line in failed:
                print(line, file=sys.stderr)
            print(f"Logs kept in {kept}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
