#!/usr/bin/env bash
# The everyday path through the real program under Xvfb: open a scene file, type a
# new CC number for Knob-1, save as a new file, and compare the saved bytes.
# Usage: edit_and_save.sh BINDIR DATADIR
set -euo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/editor_session.sh"
start_display

# The shipped defaults, saved once: the scene file to open.
start_editor
file_dialog ctrl+alt+s "$work/in.kvo"
wait_for_scene_file "$work/in.kvo"
stop_editor

start_editor
file_dialog ctrl+o "$work/in.kvo"
edit_knob1_cc 99
file_dialog ctrl+alt+s "$work/out.kvo"
wait_for_scene_file "$work/out.kvo"
stop_editor

# Exactly one byte differs: scene 1's KonbCCNumber[0] (offset 80) from 74 to 99.
diff=$(cmp -l "$work/in.kvo" "$work/out.kvo" || true)
expected="$(printf '%d %o %o' 81 74 99)"
[ "$(echo "$diff" | tr -s ' ' | sed 's/^ //')" = "$expected" ] ||
    fail "unexpected difference between the opened and the saved file: $diff"
echo "saved file as expected"
