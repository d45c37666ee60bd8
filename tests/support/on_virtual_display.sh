#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with an access cookie of its own, and gives
# the command's exit status; 77 (skipped) only where the virtual display server or xauth is not
# installed. A server that is there but dies or does not come up in time is a failure (1), with
# its log.
# The server picks a free display number itself and tells it once it takes connections
# (-displayfd): runs started at the same time (ctest -j, other builds on this machine) never
# meet on one display, as two that pick a number from the lock files in /tmp (xvfb-run -a) can,
# the later one's clients then being refused by the other's server.
#   on_virtual_display.sh WIDTHxHEIGHTxDEPTH command [argument...]
# The command finds the server's process id in VIRTUAL_DISPLAY_SERVER_PID.
set -u
screen="$1"
shift
command -v Xvfb >/dev/null && command -v xauth >/dev/null || exit 77
dir="$(mktemp -d)"
server=
end() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap end EXIT
export XAUTHORITY="$dir/auth"
touch "$XAUTHORITY"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
# The server takes every cookie of its file, whatever display the entry names; the clients look
# for their display's own, added once the number is known.
xauth -q add :0 . "$cookie" || { echo "on_virtual_display.sh: xauth could not write $XAUTHORITY" >&2; exit 1; }
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$XAUTHORITY" 3>"$dir/display" 2>"$dir/server.log" &
server=$!
# Up to a minute, times the tests' timeout scale, for the server to come up on a loaded machine.
limit=$(awk -v s="${LUPOKA_TEST_TIMEOUT_SCALE:-1}" 'BEGIN { s += 0; if (s < 1) s = 1; print int(60 * s) }')
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on_virtual_display.sh: the virtual display server ended before it took connections; its log:" >&2
    cat "$dir/server.log" >&2
    exit 1
  fi
  if [ "$SECONDS" -ge "$limit" ]; then
    echo "on_virtual_display.sh: the virtual display server did not come up within $limit s; its log:" >&2
    cat "$dir/server.log" >&2
    exit 1
  fi
  sleep 0.05
done
display=":$(head -n 1 "$dir/display")"
xauth -q add "$display" . "$cookie" || { echo "on_virtual_display.sh: xauth could not add $display" >&2; exit 1; }
status=0
# The server's process, for a command that ends the display session itself.
DISPLAY="$display" VIRTUAL_DISPLAY_SERVER_PID="$server" "$@" || status=$?
exit "$status"
