#!/usr/bin/env bash
# `maravel --version`, `--help` and a mistyped option answer on a machine with
# no display at all: the program must not start its toolkit for them.
set -uo pipefail
maravel="$1"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$maravel" "$@" >"$out" 2>"$err"
}
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT

run --version || fail "--version ended with $?: $(cat "$err")"
[ "$(cat "$out")" = "Maravel 1.0.0" ] || fail "--version printed: $(cat "$out")"
run --help || fail "--help ended with $?: $(cat "$err")"
grep -q '^Usage: maravel \[--seed <N>\]$' "$out" || fail "--help printed: $(cat "$out")"
run --colour
status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
grep -q "Unknown option 'colour'" "$err" || fail "an unknown option printed: $(cat "$err")"
grep -q "Known options: --seed <N>, -h or --help, -v or --version." "$err" ||
  fail "an unknown option does not say what is known: $(cat "$err")"
echo "passed"
