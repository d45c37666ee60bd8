#!/usr/bin/env bash
# The manual pages the package ships, as man shows them on a terminal of 80 columns: groff warns
# of nothing, no line is wider than the terminal, and both pages name the settings file the
# program writes (QSettings' INI file for organisation "Kestoravi", application "Dravinel").
# groff breaks lines only at spaces, so in the Japanese page it must neither join two source
# lines (a space between two Japanese characters) nor break a line where its source does not
# (its lines at 80 columns are the same as on a terminal too wide to need a break).
#   manual_pages.sh BUILD_DIR
set -u
build=$1
command -v man >/dev/null || { echo "skipped: man is not installed (scripts/setup.sh)"; exit 77; }
export LC_ALL=C.UTF-8
unset MANOPT MANPAGER PAGER MAN_KEEP_FORMATTING
err=$(mktemp); trap 'rm -f "$err"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# The page as man formats it at the width given, without its heading and footing lines.
body() { MANWIDTH=$2 man --warnings -l "$1" 2>"$err" | grep -v 'LUPOKA(1)' | sed 's/ *$//'; }
settings='~/.config/Kestoravi/Dravinel.ini'
japanese='\p{Han}\p{Hiragana}\p{Katakana}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}'

for page in man/lupoka.1.gz man/ja/lupoka.1.gz; do
  file=$build/package-docs/$page
  [ -f "$file" ] || { fail "$file is not there (the build makes it: target package_docs)"; continue; }
  text=$(body "$file" 80)
  [ -s "$err" ] && fail "$page: man warns: $(cat "$err")"
  [ -n "$text" ] || { fail "$page: man shows nothing"; continue; }
  widest=$(printf '%s\n' "$text" | wc -L)
  [ "$widest" -le 80 ] || fail "$page: a line of $widest columns"
  printf '%s\n' "$text" | grep -qF "$settings" || fail "$page does not name the settings file $settings"
  printf '%s\n' "$text" | grep -n 'Dravinel\.[a-z]' | grep -vF "$settings" | sed "s|^|$page names another settings file: |" | grep . &&
    fail "$page names a settings file the program does not write"
  case "$page" in
    */ja/*)
      printf '%s\n' "$text" | grep -nP "[$japanese][ \t]+[$japanese]" | sed "s|^|$page: |" | grep . &&
        fail "$page has spaces between Japanese characters"
      wide=$(body "$file" 250)
      diff <(printf '%s\n' "$text") <(printf '%s\n' "$wide") | sed "s|^|$page: |" | grep . &&
        fail "$page: at 80 columns lines break where the source has no break (< at 80, > at 250)"
      ;;
  esac
done

[ "$fails" -eq 0 ] && echo "manual pages: all checks passed"
[ "$fails" -eq 0 ]
