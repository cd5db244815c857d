#!/usr/bin/env bash
# The editor as a desktop starts it, through the real program under Xvfb: the
# command line (--version, --help, an unknown option, a scene file, a file that
# cannot be opened, several files), and File > Open Recent after a save.
# Usage: desktop_files.sh BINDIR DATADIR VERSION
set -euo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
version=$3
source "$(dirname "$0")/editor_session.sh"

# --- Printing and exiting needs no display.
[ "$(env -u DISPLAY "$bin/korvo-editor" --version)" = "korvo-editor $version" ] || fail "--version"
env -u DISPLAY "$bin/korvo-editor" --help >"$work/help.txt" || fail "--help ended with status $?"
grep -q 'FILE.kvo' "$work/help.txt" || fail "--help names no FILE"
grep -q 'only the' "$work/help.txt" || fail "--help does not say that only the first file is opened"

start_display

status=0
"$bin/korvo-editor" --no-such-option >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status, not 2"
[ ! -s "$work/out.txt" ] || fail "an unknown option printed to standard output"
grep -q "no-such-option" "$work/err.txt" && grep -q "Usage:" "$work/err.txt" ||
    fail "an unknown option did not print the problem and the usage to standard error"

# A scene file whose scene 1 is called ARGSONG, in another folder, named relatively.
mkdir "$work/songs"
echo '{"format":"Korvo scenes","formatVersion":1,"scenes":[{"scene":1,"name":"ARGSONG"}]}' >"$work/song.json"
(cd "$work" && "$bin/korvo-cli" convert song.json songs/some.kvo >/dev/null)
cp "$work/songs/some.kvo" "$work/original.kvo"

# --- korvo-editor FILE: its scenes, its name in the title; Save writes them back
# unchanged (the defaults would differ), the previous version kept as the backup.
launch_editor songs/some.kvo songs/ignored.kvo
win=$(window_named '^some\.kvo - Controller editor$') || fail "the title does not name some.kvo"
grep -q "only the first file is opened" "$work/editor-err.txt" || fail "the second file was not mentioned"
take_focus "$win"
keys ctrl+s
wait_for_scene_file "$work/some.BAK"
cmp -s "$work/songs/some.kvo" "$work/original.kvo" || fail "Save after opening the argument changed the scenes"
cmp -s "$work/some.BAK" "$work/original.kvo" || fail "the backup is not the file opened"

# --- File > Open Recent after a save lists that file first.
file_dialog ctrl+alt+s "$work/songs/other.kvo"
wait_for_scene_file "$work/songs/other.kvo"
window_named '^other\.kvo - Controller editor$' >/dev/null || fail "the title does not name other.kvo"
xdotool windowfocus --sync "$win" # the closed dialog leaves no focus without a window manager
keys ctrl+n
window_named '^Controller editor$' >/dev/null || fail "New kept the file name"
xdotool mousemove $((client_x + 15)) "$menu_y" click 1
sleep 0.5
keys Down Down Down Right
[ -n "${KORVO_E2E_SHOTS:-}" ] && "$bin/korvo-grab" "$KORVO_E2E_SHOTS/open-recent.png"
keys Return
window_named '^other\.kvo - Controller editor$' >/dev/null ||
    fail "the first entry of Open Recent did not open other.kvo"
grep -q "other.kvo" "$HOME/.config/korvo/korvo-editor.conf" || fail "the settings do not list other.kvo"
stop_editor

# --- A file that cannot be opened: the message, then the defaults.
mkdir "$work/folder.kvo"
for bad in missing.kvo folder.kvo; do
    launch_editor "$bad"
    box=$(window_named '^korvo-editor$') || fail "no message for $bad"
    xdotool windowfocus --sync "$box"
    keys Return
    window_named '^Controller editor$' >/dev/null || fail "the editor did not go on after $bad"
    kill -0 "$editor" 2>/dev/null || fail "the editor ended after $bad"
    stop_editor
done
echo "the desktop ways of opening files work"
