#!/usr/bin/env bash
# Pictures of every tool window as it opens and after every button, with its
# messages and saved files, from the build in BUILD (default ./build):
#   tests/window_pictures.sh OUT            writes them to OUT
#   tests/window_pictures.sh OUT BASELINE   writes them and compares them with
#                                           an earlier OUT, pixel by pixel and
#                                           byte by byte; fails on any difference
# Make the baseline with the build before a change and compare after it.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,9p' "$0"; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build}"
out="$(realpath -m "$1")"
baseline="${2:+$(realpath "$2")}"
runtime_dir="$(mktemp -d)"
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 XDG_RUNTIME_DIR="$runtime_dir" LC_ALL=C LANG=C
MARAVEL_PICTURES_DIR="$out" MARAVEL_PICTURES_BASELINE="$baseline" \
  "$build/maravel_ui_tests" --gtest_filter='WindowPicturesTest.*'
