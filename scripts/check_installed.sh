#!/usr/bin/env bash
# Tries an installed baselore package from the inside: run it in the system
# the package was installed in (scripts/package.sh --check runs it in a fresh
# Debian 12 root). Checks the programs on PATH, a few conversions, the manual
# pages, the desktop entry and the icons, and that the window comes up on
# Qt's offscreen platform and loads its SVG icon; with the library packages,
# builds and runs the consumer project (the folder named as the first
# argument, ./consumer beside this script by default) against the installed
# -dev package, and converts with the Python package. Prints one line per check
# and a count at the end; exits non-zero at the first that fails.
set -euo pipefail

passed=0
fail() { echo "FAILED: $*" >&2; echo "check_installed: $passed passed, 1 failed"; exit 1; }
pass() { echo "ok: $*"; passed=$((passed + 1)); }

# A conversion and the text it must print.
expect_conversion() {
  local input=$1 expected=$2
  shift 2
  local output
  output=$(printf '%b' "$input" | baselore-convert "$@") || fail "baselore-convert $* exited with status $?"
  [ "$output" = "$expected" ] || fail "baselore-convert${*:+ $*} of '$input' printed '$output', not '$expected'"
  pass "baselore-convert${*:+ $*} of '$input' gives '$expected'"
}

check_converter() {
  if [ ! -x /usr/bin/baselore-convert ]; then
    echo "note: this package has no baselore-convert; its checks are skipped"
    return
  fi
  # Captured first: grep -q may close the pipe before the help is written.
  local help
  help=$(baselore-convert --help) || fail "baselore-convert --help exited with status $?"
  grep -q -- --routine <<<"$help" || fail "baselore-convert --help does not list --routine"
  pass "baselore-convert --help"
  expect_conversion '255\n' ff
  expect_conversion 'FF\n' 255 --from 16 --to 10
  expect_conversion '123456789012345678901234567890\n' 18ee90ff6c373e0ee4e3f0ad2 --check
  expect_conversion '\001\000' 256 --from 256 --to 10
  check_converter_errors
  man -w baselore-convert >/dev/null || fail "man -w baselore-convert finds no page"
  pass "man -w baselore-convert: $(man -w baselore-convert)"
}

check_converter_errors() {
  local status=0
  printf '12x3\n' | baselore-convert >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "baselore-convert of '12x3' exited with status $status, not 2"
  pass "baselore-convert refuses '12x3' with status 2"
  status=0
  printf '255\n' | baselore-convert >/dev/full 2>/dev/null || status=$?
  [ "$status" -ne 0 ] || fail "baselore-convert writing to /dev/full exited with status 0"
  pass "baselore-convert writing to /dev/full fails with status $status"
}

check_desktop_files() {
  local entry=/usr/share/applications/baselore.desktop icons=/usr/share/icons/hicolor
  [ -f "$entry" ] || fail "no $entry"
  grep -qx 'Exec=baselore' "$entry" || fail "$entry does not start baselore"
  grep -qx 'Icon=baselore' "$entry" || fail "$entry does not name the baselore icon"
  pass "desktop entry $entry"
  for icon in scalable/apps/baselore.svg 48x48/apps/baselore.png 256x256/apps/baselore.png; do
    [ -s "$icons/$icon" ] || fail "no icon $icons/$icon"
    pass "icon $icons/$icon"
  done
}

# --help and --version are read before Qt starts: they need no display.
check_window_options() {
  local version status=0
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM baselore --version) \
    || fail "baselore --version exited with status $?"
  [[ "$version" == "baselore (Baselore) "* ]] || fail "baselore --version printed '$version'"
  pass "baselore --version without a display: $version"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM baselore --bogus 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || fail "baselore --bogus exited with status $status, not 2"
  pass "baselore refuses --bogus with status 2"
}

# The window has no option to quit by itself: it must still be running after
# a while, and then end by the SIGTERM it is sent (status 128 + 15), not by a
# crash or an abort of its own.
check_window() {
  local log=/tmp/baselore-window.log status=0
  QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 baselore >"$log" 2>&1 &
  local window=$!
  sleep 2
  kill -0 "$window" 2>/dev/null || { wait "$window" || status=$?; cat "$log" >&2; fail "baselore ended by itself within 2 s, status $status"; }
  kill -TERM "$window"
  wait "$window" || status=$?
  [ "$status" -eq 143 ] || { cat "$log" >&2; fail "baselore ended with status $status after SIGTERM, not 143"; }
  pass "baselore came up offscreen, ran 2 s and ended on SIGTERM"
  grep -q 'iconengines/libqsvgicon.so" loaded library' "$log" || { cat "$log" >&2; fail "baselore did not load Qt's SVG icon engine"; }
  pass "baselore loaded Qt's SVG icon engine for its window icon"
}

consumer=${1:-$(dirname "$0")/consumer}

check_library() {
  if [ ! -f /usr/include/baselore/baselore.h ]; then
    echo "note: libbaselore-dev is not installed; the library's checks are skipped"
    return
  fi
  [ -e /usr/lib/x86_64-linux-gnu/libbaselore.so.1 ] || ldconfig -p | grep -q 'libbaselore\.so\.1 ' \
    || fail "the loader does not know libbaselore.so.1"
  pass "libbaselore.so.1 installed"
  bash "$consumer/build_consumer.sh" /usr /tmp/consumer-build || fail "the consumer did not build or run against /usr"
  pass "the consumer builds with CMake (shared and static) and pkg-config, and runs"
}

check_python() {
  if [ ! -d /usr/lib/python3/dist-packages/baselore ]; then
    echo "note: python3-baselore is not installed; its check is skipped"
    return
  fi
  python3 -c '
import sys, baselore
sys.set_int_max_str_digits(0)
n = 7 ** 50000
assert baselore.to_str(-n) == str(-n) and baselore.from_str(str(n)) == n
assert baselore.convert("ff", 16, 2) == "11111111"
' || fail "python3 -c 'import baselore' and a conversion failed"
  pass "python3 imports baselore and converts"
}

command -v baselore >/dev/null || fail "baselore is not on PATH"
pass "baselore on PATH: $(command -v baselore)"
man -w baselore >/dev/null || fail "man -w baselore finds no page"
pass "man -w baselore: $(man -w baselore)"
check_converter
check_desktop_files
check_window_options
check_window
check_library
check_python
echo "check_installed: $passed passed, 0 failed"
