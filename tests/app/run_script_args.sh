#!/usr/bin/env bash
# scripts/run.sh started from another folder: a relative file argument names the file in the
# caller's folder, an absolute one stays, and an option passes unchanged. Runs a copy of the
# script in a stand-in tree whose set-up and build do nothing and whose program prints its
# arguments.
set -eu
script="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/repo/scripts" "$tree/repo/build/src/app" "$tree/caller/sub"
cp "$script" "$tree/repo/scripts/run.sh"
printf '#!/usr/bin/env bash\n' > "$tree/repo/scripts/setup.sh"
printf '#!/usr/bin/env bash\n' > "$tree/repo/scripts/build.sh"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$PWD" "$@"\n' > "$tree/repo/build/src/app/lupoka"
chmod +x "$tree/repo/build/src/app/lupoka"
cd "$tree/caller/sub"
out=$(bash ../../repo/scripts/run.sh "見本 1.zlw" /abs/x.zlw -style=fusion)
expected=$(printf '%s\n' "$tree/repo" "$tree/caller/sub/見本 1.zlw" /abs/x.zlw -style=fusion)
[ "$out" = "$expected" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$out" "$expected"; exit 1; }
# No argument: none is made up.
[ "$(bash ../../repo/scripts/run.sh)" = "$tree/repo" ]
