#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/tools/install-deps.sh"
build="${ZV_TEST_BUILD_DIR:-$here/build-tests}"
# The address-sanitizer build uses clang: with over four hundred test programs, most of the cold
# build is parsing GoogleTest and Qt headers, which clang does in about half the time. The program
# and the race-detector build use the system's GNU compiler, so every change compiles under both.
test_compiler=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
# A build folder made with another compiler starts afresh: CMake would drop the options below.
fresh_for_compiler() {
  local cache="$1/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*$2\$" "$cache"; then
    rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
  fi
}
fresh_for_compiler "$build" clang++-14
# Shared libraries, so that each test program links in a moment; line tables (-g1) are all the
# sanitizers' reports need; the libraries compiled in batches, which parse the common headers once
# per batch instead of once per file.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_SHARED_LIBS=ON \
  -DZV_BUILD_BENCH=OFF -DZV_BUILD_APP=OFF -DZV_UNITY=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" "${test_compiler[@]}"
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The leak check's own record of each thread's dynamic TLS goes stale once glibc moves a thread's
# TLS vector (a plugin loaded late), and its scan at exit then crashes ("Tracer caught signal 11")
# in a program whose tests all passed, depending only on how the heap happens to be laid out.
# The frames of returned functions are kept apart, so that a pointer into one that is used later
# is reported where it is used instead of overwriting the next call's frame (which crashes only the
# builds without the sanitizer).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1

# A private print server for the printing tests: its own folders under the build folder, ports on
# the loopback interface, and two IPP Everywhere printers, one-sided and two-sided, that keep each
# document with its job attributes. Every process started here is ended by its id, also when a
# test fails. Without the rig the tests that need it are skipped.
rig="$build/print-rig"
rig_pids=()
# Ends the processes whose ids the array named by $1 holds, and empties it.
end_all() {
  local -n pids=$1
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
stop_rig() {
  end_all rig_pids
}

# The private X server of the tests that need a real window system; see below.
xvfb_pid=""
stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
# The X servers with a window manager of the check that needs title bars and frames; see below.
wm_pids=()
stop_wm() {
  end_all wm_pids
}
trap 'stop_rig; stop_xvfb; stop_wm' EXIT

# A port nobody listens on, from a base that differs between runs.
free_port() {
  local port=$1
  while port_open "$port"; do
    port=$((port + 1))
  done
  echo "$port"
}

port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Waits up to thirty seconds for a command to succeed.
await() {
  local i
  for i in $(seq 1 150); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

# Attributes of a rig printer; $1 is "two" for the two-sided one.
rig_attributes() {
  local sides=one-sided
  [ "$1" = two ] && sides=one-sided,two-sided-long-edge,two-sided-short-edge
  cat <<ATTRS
ATTR text printer-make-and-model "Visitenkarten Testdrucker"
ATTR keyword media-supported iso_a4_210x297mm,iso_a5_148x210mm,iso_a3_297x420mm,om_card_85x55mm
ATTR keyword media-default iso_a4_210x297mm
ATTR collection media-size-supported {MEMBER integer x-dimension 21000 MEMBER integer y-dimension 29700},{MEMBER integer x-dimension 14800 MEMBER integer y-dimension 21000},{MEMBER integer x-dimension 29700 MEMBER integer y-dimension 42000},{MEMBER integer x-dimension 8500 MEMBER integer y-dimension 5500}
ATTR keyword media-ready iso_a4_210x297mm
ATTR integer media-bottom-margin-supported 400
ATTR integer media-left-margin-supported 400
ATTR integer media-right-margin-supported 400
ATTR integer media-top-margin-supported 400
ATTR keyword media-source-supported main,manual
ATTR keyword media-type-supported stationery,cardstock
ATTR mimeMediaType document-format-supported application/pdf,image/pwg-raster
ATTR keyword sides-supported $sides
ATTR keyword sides-default one-sided
ATTR rangeOfInteger copies-supported 1-999
ATTR integer copies-default 1
ATTR resolution pwg-raster-document-resolution-supported 300dpi,600dpi
ATTR keyword pwg-raster-document-type-supported srgb_8,sgray_8
ATTR resolution printer-resolution-supported 300dpi,600dpi
ATTR resolution printer-resolution-default 300dpi
ATTR keyword print-color-mode-supported color,monochrome
ATTR keyword print-color-mode-default color
ATTR boolean color-supported true
ATTRS
}

start_rig() {
  command -v cupsd >/dev/null && command -v ippeveprinter >/dev/null && command -v dbus-daemon >/dev/null || return 1
  [ "$(id -u)" -eq 0 ] || return 1
  rm -rf "$rig"
  mkdir -p "$rig"/{etc,spool,cache,state,log,capture,bus,one,two} || return 1
  mkdir -m 1777 "$rig/tmp" || return 1
  local base=$((20000 + $$ % 20000))
  local cups_port one_port two_port
  cups_port=$(free_port "$base")
  one_port=$(free_port $((cups_port + 1)))
  two_port=$(free_port $((one_port + 1)))

  # The test printers announce themselves through a message bus of their own.
  cat >"$rig/bus/bus.conf" <<BUS || return 1
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$rig/bus/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
</busconfig>
BUS
  dbus-daemon --config-file="$rig/bus/bus.conf" --nofork >"$rig/log/bus.log" 2>&1 &
  rig_pids+=($!)
  await test -S "$rig/bus/socket" || { echo "print rig: no message bus" >&2; return 1; }

  local kind port
  for kind in one two; do
    # Each document is kept as <job id>-<printer>.pdf beside its job attributes (.env).
    cat >"$rig/$kind/capture.sh" <<CAPTURE || return 1
#!/bin/sh
name="$rig/capture/\${IPP_JOB_ID:-0}-$kind"
env | grep '^IPP_' >"\$name.env.part" && mv "\$name.env.part" "\$name.env"
cp "\$1" "\$name.pdf.part" && mv "\$name.pdf.part" "\$name.pdf"
CAPTURE
    chmod +x "$rig/$kind/capture.sh"
  done
  for kind in one two; do
    port=$one_port
    [ "$kind" = two ] && port=$two_port
    rig_attributes "$kind" >"$rig/$kind/attributes.conf" || return 1
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$rig/bus/socket" \
      ippeveprinter -p "$port" -r off -n localhost -a "$rig/$kind/attributes.conf" -c "$rig/$kind/capture.sh" \
      -d "$rig/$kind" -k "Visitenkarten $kind" >"$rig/log/printer-$kind.log" 2>&1 &
    rig_pids+=($!)
    await port_open "$port" || { echo "print rig: printer $kind does not answer" >&2; return 1; }
  done

  cat >"$rig/etc/cupsd.conf" <<CONF || return 1
Listen 127.0.0.1:$cups_port
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$rig/etc/cups-files.conf" <<FILES || return 1
ServerRoot $rig/etc
RequestRoot $rig/spool
CacheDir $rig/cache
StateDir $rig/state
TempDir $rig/tmp
ErrorLog $rig/log/error_log
AccessLog $rig/log/access_log
PageLog $rig/log/page_log
FILES
  cupsd -f -c "$rig/etc/cupsd.conf" -s "$rig/etc/cups-files.conf" >"$rig/log/cupsd.log" 2>&1 &
  rig_pids+=($!)
  export CUPS_SERVER="127.0.0.1:$cups_port"
  await lpstat -r || { echo "print rig: no print server" >&2; unset CUPS_SERVER; return 1; }
  lpadmin -p rig-simplex -E -v "ipp://localhost:$one_port/ipp/print" -m everywhere &&
    lpadmin -p rig-duplex -E -v "ipp://localhost:$two_port/ipp/print" -m everywhere &&
    lpadmin -d rig-simplex || { echo "print rig: queues not added" >&2; unset CUPS_SERVER; return 1; }
  export ZV_PRINT_CAPTURE="$rig/capture"
}

if ! start_rig; then
  tail -n 20 "$rig"/log/* >&2 2>/dev/null || true
  stop_rig
  unset CUPS_SERVER ZV_PRINT_CAPTURE
  echo "No private print server: the tests that print through it are skipped." >&2
fi

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE 'xcb|wm'
stop_rig
# A stopped server left named would keep the later tests' print dialogs waiting on its port.
unset CUPS_SERVER ZV_PRINT_CAPTURE

# The tests that need a real window system (suites named *XcbTest, the ctest label "xcb": keys
# pressed on the X server, windows taking its focus) run under Qt's xcb platform on a private X
# server, one at a time, since they share its keyboard focus. The server picks a free display
# number itself and writes it once it accepts clients.
rm -f "$build/xvfb-display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$build/xvfb-display" >"$build/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! await test -s "$build/xvfb-display"; then
  cat "$build/xvfb.log" >&2
  echo "No private X server: the tests that need a window system cannot run." >&2
  exit 1
fi
DISPLAY=":$(cat "$build/xvfb-display")" ctest --output-on-failure -L xcb --timeout 600
stop_xvfb

# The font-scale check on small screens once more where a window manager frames the windows, so
# that title bars and frames count (the ctest label "wm"): for each screen size a private X server
# of that size with a window manager on it, named to the check by ZV_WM_DISPLAY_<size>. The
# servers are apart from the one above, so its tests never meet a window manager.
start_wm_screen() {
  local size=$1 file="$build/wm-$1"
  rm -f "$file.display" "$file.ready"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$file.display" >"$file.log" 2>&1 &
  wm_pids+=($!)
  await test -s "$file.display" || return 1
  local display
  display=":$(cat "$file.display")"
  # The window manager marks itself ready once it manages the screen.
  DISPLAY="$display" openbox --sm-disable --startup "touch $file.ready" >>"$file.log" 2>&1 &
  wm_pids+=($!)
  await test -e "$file.ready" || return 1
  export "ZV_WM_DISPLAY_$size=$display"
}
for size in 1024x768 1366x768; do
  if ! start_wm_screen "$size"; then
    cat "$build/wm-$size.log" >&2
    echo "No X server with a window manager of $size: the check under a window manager cannot run." >&2
    exit 1
  fi
done
ctest --output-on-failure -L wm -j 2 --timeout 600
stop_wm

# The zoom thread's test, the pattern kinds drawn on two threads, and the export's card face drawn
# in bands and its PNG deflated in blocks once more under ThreadSanitizer, building only those
# programs and what they link.
tsan="${ZV_TSAN_BUILD_DIR:-$here/build-tsan}"
# The GNU compiler here: clang 14's race detector fails on the fork of a multi-threaded process
# (the barcode tests start zbarimg).
fresh_for_compiler "$tsan" c++
# Unoptimised: the race detector finds the same races, and its short tests do not need speed.
cmake -S "$here" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE_THREAD=ON -DZV_SHARED_LIBS=ON \
  -DZV_BUILD_BENCH=OFF -DZV_BUILD_APP=OFF -DZV_UNITY=ON -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1"
tsan_programs=(document_ZoomThreadTest fields_ZoomThreadTest fields_FormZoomThreadTest fields_GraphicTextZoomThreadTest
  fields_VarTextZoomThreadTest
  fills_PatternKindsTest text_MyFormTextThreadsTest fields_BarCodeStuffTest fields_QRCodeZoomThreadTest
  editors_GraphicsFontsSaveThreadTest graphics_PngBlockEncoderTest printing_CardFaceImageTest)
cmake --build "$tsan" -j "$(nproc)" --target "${tsan_programs[@]}"
# Without address-space randomisation, as the sanitizer's fixed memory layout needs on newer kernels.
for program in "${tsan_programs[@]}"; do
  QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/tools/tsan.supp" \
    setarch "$(uname -m)" -R "$tsan/tests/$program"
done
