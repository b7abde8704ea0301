#!/bin/sh
# Runs one test executable with private HOME and XDG folders and no display
# (VANTOR_TEST_PLATFORM picks another platform, e.g. xcb on a virtual X server).
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/vantor-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/config" "$dir/cache" "$dir/data" "$dir/runtime"
chmod 700 "$dir/runtime"
HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" \
QT_QPA_PLATFORM=${VANTOR_TEST_PLATFORM:-offscreen} VANTOR_TEST_TMP="$dir" \
  "$@"
