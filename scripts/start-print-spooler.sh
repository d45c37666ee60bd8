#!/usr/bin/env bash
# A print spooler of the test run's own, with a PDF queue ("lupoka-pdf"), one that accepts no
# jobs ("lupoka-reject"), one that is stopped ("lupoka-stopped": it takes jobs and holds them
# until it is resumed) and one whose driver also has a photo printer's papers, ハガキ and Ｌ版
# ("lupoka-photo"), so printer enumeration and print jobs run against a real spooler:
#   start-print-spooler.sh OUT STATE   starts it and prints its address (for CUPS_SERVER)
#   start-print-spooler.sh --stop STATE
#   start-print-spooler.sh OUT         (older form: the machine's own spooler; see below)
# OUT is the folder the queue writes its PDF files into; STATE holds the spooler's settings,
# spool and logs. The spooler listens on a socket inside STATE only, never on a network port,
# and leaves the machine's own spooler, its queues and their settings alone (a spooler that is
# already running, here or outside a chroot, is never borrowed). Needs root; prints nothing
# otherwise.
# Never fails the caller: without an address the tests that need a queue are skipped.
set -u
export LC_ALL=C.UTF-8
PATH=/usr/sbin:/usr/bin:/sbin:/bin:$PATH

# The PDF backend reads its settings from the machine's /etc/cups/cups-pdf-<instance>.conf for
# a device "cups-pdf:/<instance>": one instance per STATE keeps parallel runs apart.
instance_of() { printf 'lupoka%s' "$(printf %s "$1" | md5sum | cut -c1-12)"; }

# The PPD given as $1, with Postcard and L size (3.5 x 5 in) added after the last entry
# of each of its paper lists; fails when the PPD has no such lists.
with_photo_papers() {
  awk '
    function add(kind) {
      if (kind == "PageSize" || kind == "PageRegion") {
        print "*" kind " Postcard/Postcard: \"<</PageSize[283.46 419.53]/ImagingBBox null>>setpagedevice\""
        print "*" kind " 3.5x5/L: \"<</PageSize[252 360]/ImagingBBox null>>setpagedevice\""
      } else if (kind == "ImageableArea") {
        print "*ImageableArea Postcard/Postcard: \"0 0 283.46 419.53\""
        print "*ImageableArea 3.5x5/L: \"0 0 252 360\""
      } else {
        print "*PaperDimension Postcard/Postcard: \"283.46 419.53\""
        print "*PaperDimension 3.5x5/L: \"252 360\""
      }
      done[kind] = 1
    }
    { line[NR] = $0
      if (match($0, /^\*(PageSize|PageRegion|ImageableArea|PaperDimension) [^:]/)) {
        k = substr($0, 2, index($0, " ") - 2); last[k] = NR
      } }
    END {
      for (i = 1; i <= NR; ++i) {
        print line[i]
        for (k in last) if (last[k] == i) add(k)
      }
      exit !(done["PageSize"] && done["PageRegion"] && done["ImageableArea"] && done["PaperDimension"])
    }' "$1"
}

if [ "${1:-}" = --stop ]; then
  STATE=${2:?}
  if [ -f "$STATE/cupsd.pid" ]; then
    pid=$(cat "$STATE/cupsd.pid")
    kill "$pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$STATE/cupsd.pid"
  fi
  rm -f "/etc/cups/cups-pdf-$(instance_of "$(realpath -m "$STATE")").conf"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || exit 0
if [ $# -eq 1 ]; then
  # The older form, for a queue several checkouts share: the machine's own spooler (started
  # when it does not run) gets the queue, writing into OUT. Not for a chroot, whose clients
  # reach the spooler outside it.
  OUT=$1
  command -v cupsd >/dev/null && mkdir -p "$OUT" && [ -d /etc/cups ] || exit 0
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd >/dev/null 2>&1 || exit 0
    for _ in $(seq 1 300); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
  fi
  printf 'Out %s\n' "$OUT" >/etc/cups/cups-pdf-lupoka.conf.tmp &&
    mv /etc/cups/cups-pdf-lupoka.conf.tmp /etc/cups/cups-pdf-lupoka.conf
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  if ! lpstat -p lupoka-pdf >/dev/null 2>&1; then
    [ -f "$ppd" ] && lpadmin -p lupoka-pdf -E -v cups-pdf:/lupoka -P "$ppd" >/dev/null 2>&1
  elif ! lpstat -v lupoka-pdf 2>/dev/null | grep -q "cups-pdf:/lupoka\$"; then
    lpadmin -p lupoka-pdf -v cups-pdf:/lupoka >/dev/null 2>&1
  fi
  exit 0
fi
[ $# -eq 2 ] || { echo "usage: $0 OUT STATE | --stop STATE | OUT" >&2; exit 0; }
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || exit 0
OUT=$(realpath -m "$1"); STATE=$(realpath -m "$2")
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] && [ -x /usr/lib/cups/backend/cups-pdf ] && [ -d /etc/cups ] || exit 0
mkdir -p "$OUT" "$STATE"/{etc,spool/tmp,cache,run,log} || exit 0
# The filters run as the spooler's own user and read the jobs under STATE.
chmod 755 "$STATE" "$STATE/etc" "$STATE/run"
sock=$STATE/cups.sock
instance=$(instance_of "$STATE")
if command -v runuser >/dev/null && id lp >/dev/null 2>&1 && ! runuser -u lp -- test -x "$STATE/etc"; then
  echo "start-print-spooler: the spooler's user lp cannot reach $STATE (a folder above it is closed to others)" >&2
  exit 0
fi

cat >"$STATE/etc/cupsd.conf" <<EOF
LogLevel info
MaxLogSize 0
Listen $sock
Browsing No
WebInterface No
DefaultAuthType Basic
ErrorPolicy abort-job
# Each job's control file written at once, and the document a program sent kept after printing
# (the tests read what was handed to the spooler).
DirtyCleanInterval 0
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$STATE/etc/cups-files.conf" <<EOF
SystemGroup root
ServerRoot $STATE/etc
RequestRoot $STATE/spool
TempDir $STATE/spool/tmp
CacheDir $STATE/cache
StateDir $STATE/run
Printcap $STATE/run/printcap
ErrorLog $STATE/log/error_log
AccessLog $STATE/log/access_log
PageLog $STATE/log/page_log
EOF
{ printf 'Out %s\n' "$OUT"; printf 'Log %s\nLogType 3\n' "$STATE/log"; } >"/etc/cups/cups-pdf-$instance.conf.tmp" &&
  mv "/etc/cups/cups-pdf-$instance.conf.tmp" "/etc/cups/cups-pdf-$instance.conf" || exit 0

export CUPS_SERVER=$sock
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  cupsd -f -c "$STATE/etc/cupsd.conf" -s "$STATE/etc/cups-files.conf" </dev/null >>"$STATE/log/cupsd.out" 2>&1 &
  echo $! >"$STATE/cupsd.pid"
  for _ in $(seq 1 300); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
fi
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "start-print-spooler: the spooler did not start; see $STATE/log" >&2
  tail -n 5 "$STATE/log/cupsd.out" "$STATE/log/error_log" >&2 2>/dev/null
  exit 0
fi
lpstat -p lupoka-pdf >/dev/null 2>&1 ||
  lpadmin -p lupoka-pdf -E -v "cups-pdf:/$instance" -P "$ppd" >/dev/null 2>&1 ||
  { echo "start-print-spooler: the queue could not be made" >&2; exit 0; }
# A second queue that accepts no jobs, for the tests of a refused print (it never prints).
lpstat -p lupoka-reject >/dev/null 2>&1 ||
  { lpadmin -p lupoka-reject -E -v "cups-pdf:/$instance" -P "$ppd" >/dev/null 2>&1 &&
    cupsreject -r "テストのため受付を停止しています" lupoka-reject >/dev/null 2>&1; } ||
  echo "start-print-spooler: the refusing queue could not be made" >&2
# A third queue that is stopped: its jobs wait until a test resumes it (it prints into the same
# folder as the PDF queue then).
lpstat -p lupoka-stopped >/dev/null 2>&1 ||
  { lpadmin -p lupoka-stopped -E -v "cups-pdf:/$instance" -P "$ppd" >/dev/null 2>&1 &&
    cupsdisable -r "テストのため停止しています" lupoka-stopped >/dev/null 2>&1; } ||
  echo "start-print-spooler: the stopped queue could not be made" >&2
# A fourth queue like a photo printer's: the PDF driver with Postcard (100 x 148 mm) and L size
# (3.5 x 5 in) added to its papers, so those papers print at their own size (it prints into the
# same folder as the PDF queue).
photo_ppd=$STATE/lupoka-photo.ppd
lpstat -p lupoka-photo >/dev/null 2>&1 ||
  { with_photo_papers "$ppd" >"$photo_ppd.tmp" && mv "$photo_ppd.tmp" "$photo_ppd" &&
    { ! command -v cupstestppd >/dev/null || cupstestppd -q "$photo_ppd" >/dev/null 2>&1; } &&
    lpadmin -p lupoka-photo -E -v "cups-pdf:/$instance" -P "$photo_ppd" >/dev/null 2>&1; } ||
  { rm -f "$photo_ppd.tmp"; echo "start-print-spooler: the photo paper queue could not be made" >&2; }
echo "$sock"
exit 0
