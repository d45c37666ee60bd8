#!/usr/bin/env bash
# The virtual-display wrapper skips (77) only where its programs are not installed: a server
# that dies before it takes connections fails the run (1) and its log is shown, whatever the
# command would have given.
#   virtual_display_wrapper.sh PATH_TO_on_virtual_display.sh
set -u
wrapper="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The tools the wrapper uses, without any display server or xauth.
mkdir -p "$tmp/base"
for tool in bash mktemp touch od tr awk cat kill sleep head rm env true; do
  found=$(command -v "$tool") && ln -s "$found" "$tmp/base/$tool"
done
# An xauth that keeps its entries nowhere, and a server that fails at once with a message.
mkdir -p "$tmp/dead"
printf '#!/bin/sh\nexit 0\n' >"$tmp/dead/xauth"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$tmp/dead/Xvfb"
chmod +x "$tmp/dead/xauth" "$tmp/dead/Xvfb"
mkdir -p "$tmp/noserver"
cp "$tmp/dead/xauth" "$tmp/noserver/xauth"

run() { # PATH, then the command; gives status and stderr in $status and $tmp/err
  local path="$1"; shift
  status=0
  PATH="$path" bash "$wrapper" 640x480x24 "$@" 2>"$tmp/err" || status=$?
}

run "$tmp/base" true
[ "$status" -eq 77 ] || fail "no server and no xauth installed: status $status, not 77 (skipped)"
run "$tmp/noserver:$tmp/base" true
[ "$status" -eq 77 ] || fail "no server installed: status $status, not 77 (skipped)"
run "$tmp/dead:$tmp/base" true
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] || fail "a server that died: status $status, not a failure"
grep -q "no screens found" "$tmp/err" || fail "a server that died: its log is not shown (stderr: $(cat "$tmp/err"))"

[ "$failures" -eq 0 ] && echo "the wrapper skips only where its programs are missing"
[ "$failures" -eq 0 ]
