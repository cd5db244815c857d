#!/usr/bin/env bash
# Unsaved scenes survive the end of the program, through the real program under
# Xvfb: an edit, then kill -9 (the recovery file written within two seconds), and
# an edit, then kill -TERM (written at once, exit status 0). Each time the next
# start asks to restore; Yes brings the edit back with the modified marker in the
# title, and Save as writes it. Then 20 editors that searched a private JACK server
# end by SIGTERM, and a new server still starts and the editor finds korvo-emulator.
# Usage: recovery_after_kill.sh BINDIR DATADIR
set -euo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/editor_session.sh"
start_display

# After a restart: Yes restores, the title carries the marker, Save as writes the edit.
restore_and_check() {
    start_editor
    answer Confirm alt+y
    window_named '^Controller editor\*$' >/dev/null || fail "no modified marker in the title after restoring"
    xdotool windowfocus --sync "$win"
    file_dialog ctrl+alt+s "$work/$1.kvo"
    wait_for_scene_file "$work/$1.kvo"
    # Scene 1's KonbCCNumber[0] at offset 80.
    local cc
    cc=$(od -An -tu1 -j80 -N1 "$work/$1.kvo" | tr -d ' ')
    [ "$cc" = "$2" ] || fail "$1: restored CC number $cc, expected $2"
    quit_editor "the editor did not end cleanly after saving"
    echo "$1: restored and saved"
}

# kill -9: nothing runs at the end; the recovery file was written while editing.
start_editor
edit_knob1_cc 99
sleep 2.5
kill -9 "$editor"; wait "$editor" 2>/dev/null || true; editor=""
restore_and_check after-kill-9 99

# kill -TERM: the recovery file is written at once and the status is 0.
start_editor
edit_knob1_cc 42
kill -TERM "$editor"
wait_end "SIGTERM did not end the editor with status 0"
restore_and_check after-kill-term 42

# 20 editors that are clients of a private JACK server end by SIGTERM.
jack_start || fail "the first JACK server did not start"
for run in $(seq 20); do
    start_editor
    keys ctrl+l
    window_named '^Warning$' >/dev/null || fail "run $run: the search did not end"
    kill -TERM "$editor"
    wait_end "run $run: SIGTERM did not end the editor with status 0"
done
jack_stop
echo "20 editors ended by SIGTERM"

jack_start || fail "a new JACK server did not start after 20 editors ended by SIGTERM"
"$bin/korvo-emulator" >/dev/null 2>&1 &
emulator=$!
sleep 0.5
start_editor
keys ctrl+l
answer Confirm Escape  # "Are you sure to read data from device?": the controller was found
quit_editor "the editor did not end cleanly"
echo "a new JACK server started and the editor found korvo-emulator"
