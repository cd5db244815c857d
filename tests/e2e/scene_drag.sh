#!/usr/bin/env bash
# Scene buttons dragged with the mouse in the real program under Xvfb: a drop
# outside the buttons changes nothing, scene 1 dropped onto scene 3 swaps the two,
# and Undo puts the file's bytes back exactly.
# Usage: scene_drag.sh BINDIR DATADIR
set -euo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/editor_session.sh"
start_display

cat >"$work/live.json" <<'JSON'
{"formatVersion": 1, "scenes": [
  {"scene": 1, "name": "PIANO", "transpose": 2}, {"scene": 2, "name": "DRUMS"},
  {"scene": 3, "name": "BALLADS"}, {"scene": 4, "name": "ENCORE"}]}
JSON
(cd "$work" && "$bin/korvo-cli" convert live.json live.kvo >/dev/null) || fail "korvo-cli convert failed"
cp "$work/live.kvo" "$work/original.kvo"

launch_editor live.kvo
take_focus "$(window_named '^live\.kvo - Controller editor$')" || fail "the editor window did not appear"

button_x() { echo $((client_x + 88 + ($1 - 1) * 90)); }
button_y=$((client_y + 13))
drag() { # FROM_X FROM_Y TO_X TO_Y: presses, moves there in steps as a hand does, lets go
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
}
scene_name() { # N: the name of scene N in live.kvo
    "$bin/korvo-cli" dump "$work/live.kvo" --json --scene "$1" | sed -n 's/.*"name": "\([^"]*\)".*/\1/p'
}
save_and_wait() { # the file changes from what it held
    local before
    before=$(md5sum <"$work/live.kvo")
    keys ctrl+s
    for _ in $(seq 50); do [ "$(md5sum <"$work/live.kvo")" != "$before" ] && return 0; sleep 0.1; done
    fail "Save did not write live.kvo"
}

# Scene 2 dropped onto the picture, then onto itself: nothing changes.
drag "$(button_x 2)" "$button_y" $((client_x + 400)) $((client_y + 300))
drag "$(button_x 2)" "$button_y" $(($(button_x 2) + 30)) "$button_y"
drag "$(button_x 2)" "$button_y" $(($(button_x 2) + 3)) $((button_y + 3))
title=$(xdotool getwindowname "$win")
[ "$title" = "live.kvo - Controller editor" ] || fail "a drop that swaps nothing changed the scenes (title: $title)"

drag "$(button_x 1)" "$button_y" "$(button_x 3)" "$button_y"
[ "$(xdotool getwindowname "$win")" != "$title" ] || fail "the title shows no change after the swap"
save_and_wait
names="$(scene_name 1) $(scene_name 2) $(scene_name 3) $(scene_name 4)"
[ "$names" = "BALLADS DRUMS PIANO ENCORE" ] || fail "after the drag the scenes are: $names"

keys ctrl+z
save_and_wait
cmp -s "$work/live.kvo" "$work/original.kvo" || fail "Undo did not give back the file's bytes"
echo "scenes swapped by dragging and put back by Undo"
