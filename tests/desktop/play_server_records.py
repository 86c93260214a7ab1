#!/usr/bin/env python3
"""Challenge records from the simulation's bots reach the player of a play server.

Starts zubrel-server as `./run play` does (a free loopback port, the default database in the
user's data folder, the pictures and announcements), all under a throw-away XDG_DATA_HOME.
The player (the headless bot on the game's default data folder, playing badly) plays one duel;
`scripts/simulate.py --server URL` runs its bots on the same server; then the player comes back
to the menu: the poll lights the badge, the message dialog lists the bots' records and a hit
back duels the challenger. Exits 1, saying why, when any step fails.

usage: play_server_records.py BUILD_DIR SOURCE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
import time

# The simulation script's own helpers, without leaving its compiled copy in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from simulate import stop  # noqa: E402

# Every step runs in a second or so; these only stop a stuck one.
STEP_SECONDS = 120
START_SECONDS = 20


def fail(message):
    print(message, file=sys.stderr)
    return 1


def start_server(build, source, environment, folder):
    port_file = os.path.join(folder, "port")
    log = open(os.path.join(folder, "server.log"), "w")
    server = subprocess.Popen(
        [os.path.join(build, "server", "zubrel-server"), "--port", "0", "--port-file", port_file,
         "--pictures", os.path.join(build, "server", "pictures"),
         "--announcements", os.path.join(source, "server", "announcements.json")],
        stdout=log, stderr=subprocess.STDOUT, env=environment)
    log.close()
    deadline = time.monotonic() + START_SECONDS
    while time.monotonic() < deadline and server.poll() is None:
        if os.path.exists(port_file):
            with open(port_file) as f:
                port = f.read().strip()
            if port:
                return server, f"http://127.0.0.1:{port}"
        time.sleep(0.05)
    return server, None


def play(build, environment, url, *extra):
    """The player's bot on the game's default data folder: its JSON lines, or None."""
    run = subprocess.run(
        [os.path.join(build, "desktop", "zubrel"), "--headless", "--mode", "pvp", "--server", url,
         "--json", "--seed", "1", "--skill", "0.1", *extra],
        env=environment, capture_output=True, text=True, timeout=STEP_SECONDS)
    if run.returncode != 0:
        print(run.stderr[-2000:], file=sys.stderr)
        return None
    return [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]


def check(build, source, environment, url):
    first = play(build, environment, url, "--autoplay", "1")
    if not first or "server" not in first[-1]:
        return fail(f"the player's first duel was not ranked: {first}")
    player = first[-1]["playerId"]

    simulation = subprocess.run(
        [os.path.join(source, "scripts", "simulate.py"), "--build", build, "--server", url,
         "--players", "2", "--duels", "2"],
        env=environment, capture_output=True, text=True, timeout=STEP_SECONDS)
    print(simulation.stdout)
    if simulation.returncode != 0:
        return fail(f"the simulation failed:\n{simulation.stderr}")
    beaten = [line.split() for line in simulation.stdout.splitlines()
              if line.startswith(player + " ")]
    if not beaten:
        return fail(f"the simulation lists no record for the player {player}")
    challengers = {code.rstrip(",") for code in beaten[0][3:]}

    back = play(build, environment, url, "--autoplay", "1", "--hit-back")
    if not back or "records" not in back[0] or len(back) < 2:
        return fail(f"the player's hit back did not run: {back}")
    listing, duel = back[0], back[1]
    if listing["playerId"] != player:
        return fail(f"the second run is another player: {listing['playerId']}, not {player}")
    if not listing["badge"]:
        return fail("the menu's badge stayed dark")
    if len(listing["records"]) != int(beaten[0][2]):
        return fail(f"the dialog lists {len(listing['records'])} records, the bots left "
                    f"{beaten[0][2]}")
    if duel.get("opponent", {}).get("uid") not in challengers or "server" not in duel:
        return fail(f"the hit back did not duel a challenger ({challengers}): {duel}")
    print(f"player {player}: badge lit, {len(listing['records'])} records, hit back at "
          f"{duel['opponent']['uid']} ({duel['outcome']})")
    return 0


def main():
    if len(sys.argv) != 3:
        return fail(__doc__.strip().splitlines()[-1])
    build, source = (os.path.abspath(path) for path in sys.argv[1:])
    with tempfile.TemporaryDirectory(prefix="zubrel-play-records-") as folder:
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"))
        environment.pop("ZUBREL_SERVER_URL", None)
        server, url = start_server(build, source, environment, folder)
        try:
            if not url:
                with open(os.path.join(folder, "server.log")) as f:
                    return fail("the game server did not start:\n" + f.read())
            return check(build, source, environment, url)
        finally:
            stop(server)


if __name__ == "__main__":
    sys.exit(main())
