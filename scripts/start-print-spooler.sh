#!/usr/bin/env bash
# Starts the CUPS spooler with a PDF queue ("lupoka-pdf", printing into ~/PDF) so printer
# enumeration and print jobs run against a real spooler. Needs root; does nothing otherwise.
# Never fails the caller: without a spooler the tests that need one are skipped.
set -u
[ "$(id -u)" -eq 0 ] || exit 0
command -v cupsd >/dev/null || exit 0
if ! lpstat -r >/dev/null 2>&1 || lpstat -r 2>&1 | grep -q "not running"; then
  cupsd >/dev/null 2>&1 || exit 0
  for _ in $(seq 1 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
fi
if ! lpstat -p lupoka-pdf >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] && lpadmin -p lupoka-pdf -E -v cups-pdf:/ -P "$ppd" >/dev/null 2>&1 || true
fi
exit 0
