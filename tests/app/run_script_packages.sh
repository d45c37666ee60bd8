#!/usr/bin/env bash
# What the program's command installs and configures: scripts/run.sh asks scripts/setup.sh for
# the group "program" alone and builds without the tests unless their packages are there;
# setup.sh's "program" group holds none of the tests' tools, and the tree configures without
# GoogleTest, Google Benchmark and Qt's test library when the tests are left out.
#   run_script_packages.sh SOURCE_DIR
set -u
source=$1
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# run.sh in a stand-in tree whose set-up and build record what they are asked.
mkdir -p "$tmp/repo/scripts" "$tmp/repo/build/src/app"
cp "$source/scripts/run.sh" "$tmp/repo/scripts/run.sh"
cat > "$tmp/repo/scripts/setup.sh" <<'STUB'
#!/usr/bin/env bash
echo "setup $*" >> "$LOG"
[ "${1:-}" != --installed ] || [ "$TESTS_INSTALLED" = yes ]
STUB
cat > "$tmp/repo/scripts/build.sh" <<'STUB'
#!/usr/bin/env bash
echo "build LUPOKA_TESTS=${LUPOKA_TESTS:-} $*" >> "$LOG"
STUB
printf '#!/usr/bin/env bash\n' > "$tmp/repo/build/src/app/lupoka"
chmod +x "$tmp/repo/build/src/app/lupoka"
for c in "no:OFF" "yes:ON"; do
  installed=${c%%:*}; tests=${c#*:}
  log=$tmp/run-$installed.log
  LOG=$log TESTS_INSTALLED=$installed bash "$tmp/repo/scripts/run.sh" || fail "run.sh failed (tests' packages installed: $installed)"
  expected=$(printf '%s\n' "setup program" "setup --installed tests" "build LUPOKA_TESTS=$tests lupoka icons package_docs")
  [ "$(cat "$log")" = "$expected" ] ||
    fail "tests' packages installed: $installed: run.sh did"$'\n'"$(cat "$log")"$'\n'"expected"$'\n'"$expected"
done

# setup.sh on a machine where nothing is installed yet: the packages it hands apt-get.
mkdir -p "$tmp/bin"
printf '#!/bin/sh\nexit 1\n' > "$tmp/bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' > "$tmp/bin/id"
printf '#!/bin/sh\n[ "$1" = install ] && shift 3 && printf "%%s\\n" "$@" >> "$APT_LOG"\nexit 0\n' > "$tmp/bin/apt-get"
chmod +x "$tmp/bin/"*
installs() {
  : > "$tmp/apt.log"
  PATH="$tmp/bin:$PATH" APT_LOG="$tmp/apt.log" bash "$source/scripts/setup.sh" "$@" || return 1
  sort "$tmp/apt.log"
}
program=$(installs program) || fail "setup.sh program failed"
tests=$(installs tests) || fail "setup.sh tests failed"
both=$(installs) || fail "setup.sh failed"
for p in g++ cmake ninja-build qt6-base-dev qt6-svg-dev libemf2svg-dev libharfbuzz-dev libcups2-dev libx11-dev \
         qt6-image-formats-plugins qt6-translations-l10n fonts-ipafont xdg-utils; do
  grep -qx -- "$p" <<<"$program" || fail "the program's group lacks $p"
done
for p in libgtest-dev libgmock-dev libbenchmark-dev clang lintian cups poppler-utils xvfb man-db; do
  grep -qx -- "$p" <<<"$program" && fail "the program's group installs the tests' $p"
  grep -qx -- "$p" <<<"$tests" || fail "the tests' group lacks $p"
done
[ "$both" = "$(printf '%s\n%s\n' "$program" "$tests" | sort)" ] || fail "no group is not both groups"
: > "$tmp/apt.log"
PATH="$tmp/bin:$PATH" APT_LOG="$tmp/apt.log" bash "$source/scripts/setup.sh" --installed program &&
  fail "--installed succeeds with nothing installed"
[ -s "$tmp/apt.log" ] && fail "--installed installed packages"

# Configured without the tests, the tree needs none of the test libraries and builds no test.
if ! cmake -S "$source" -B "$tmp/build" -G Ninja -DLUPOKA_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$tmp/cmake.log" 2>&1; then
  fail "the tree does not configure without the tests' libraries:"$'\n'"$(grep -A3 'Error' "$tmp/cmake.log")"
else
  targets=$(ninja -C "$tmp/build" -t targets all 2>/dev/null | sed 's/:.*//')
  grep -qx 'src/app/lupoka' <<<"$targets" || fail "no program target"
  grep -E '(^|/)(test|bench|fuzz)_' <<<"$targets" | head -3 | sed 's/^/a test target: /' | grep . &&
    fail "test targets without the tests"
fi

[ "$fails" -eq 0 ] && echo "run.sh and setup.sh: all checks passed"
[ "$fails" -eq 0 ]
