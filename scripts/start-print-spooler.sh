#!/usr/bin/env bash
# Starts the CUPS spooler with a PDF queue ("lupoka-pdf") so printer enumeration and print jobs
# run against a real spooler. The queue has a configuration of its own (cups-pdf-lupoka.conf)
# that writes its PDF files into the folder given as the first argument, by default
# $LUPOKA_PRINT_OUT or /tmp/lupoka-print: never into a user's home. The tests remove the jobs
# and the files they print. Needs root; does nothing otherwise.
# Never fails the caller: without a spooler the tests that need one are skipped.
set -u
# lpstat is read below: its words in C, whatever the caller's locale.
export LC_ALL=C.UTF-8
[ "$(id -u)" -eq 0 ] || exit 0
command -v cupsd >/dev/null || exit 0
OUT="${1:-${LUPOKA_PRINT_OUT:-/tmp/lupoka-print}}"
mkdir -p "$OUT" || exit 0
if ! lpstat -r >/dev/null 2>&1 || lpstat -r 2>&1 | grep -q "not running"; then
  cupsd >/dev/null 2>&1 || exit 0
  for _ in $(seq 1 300); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
fi
# The PDF backend reads cups-pdf-<instance>.conf for a device "cups-pdf:/<instance>"; settings
# not named there keep the backend's defaults. The system's own cups-pdf.conf is left alone.
conf_dir=/etc/cups
[ -d "$conf_dir" ] || exit 0
printf 'Out %s\n' "$OUT" > "$conf_dir/cups-pdf-lupoka.conf.tmp" &&
  mv "$conf_dir/cups-pdf-lupoka.conf.tmp" "$conf_dir/cups-pdf-lupoka.conf"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if ! lpstat -p lupoka-pdf >/dev/null 2>&1; then
  [ -f "$ppd" ] && lpadmin -p lupoka-pdf -E -v cups-pdf:/lupoka -P "$ppd" >/dev/null 2>&1 || true
elif ! lpstat -v lupoka-pdf 2>/dev/null | grep -q "cups-pdf:/lupoka\$"; then
  # A queue made by an earlier version of this script wrote into ~/PDF.
  lpadmin -p lupoka-pdf -v cups-pdf:/lupoka >/dev/null 2>&1 || true
fi
exit 0
