# What the end-to-end scripts share; source it after setting bin (the folder of
# the programs) and data (the folder of the start-up files). It gives:
#   work                a scratch folder, removed at exit: the working folder of
#                       the editor (with the start-up files), and the home folder
#                       and XDG folders of a new user under it
#   editor, emulator    the process ids to stop at exit; win, client_x, client_y
#                       and menu_y: the editor's window and where its client area
#                       and menu bar are on the screen
# and the steps below. Every script runs on its own Xvfb screen.
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$e2e_root/tools/lib/xvfb.sh"
source "$e2e_root/tools/lib/jack.sh"

work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$data/DefPara.ini" "$data/NotePara.ini" "$work/"

editor="" emulator="" win=""
stop_process() { # PID: ends it and waits; nothing when empty
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
e2e_cleanup() {
    stop_process "$editor"
    stop_process "$emulator"
    jack_stop
    xvfb_stop
    rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() { # MESSAGE: ends the script, with what the editor printed last
    echo "FAIL: $*" >&2
    if [ -s "$work/editor-err.txt" ]; then
        echo "the editor's standard error:" >&2
        cat "$work/editor-err.txt" >&2
    fi
    exit 1
}

start_display() {
    xvfb_start || fail "Xvfb did not start"
    export QT_QPA_PLATFORM=xcb
}

window_named() { # REGEX: prints the id of the visible window so named, within 10 s
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ -n "$editor" ] && ! kill -0 "$editor" 2>/dev/null && return 1
        sleep 0.1
    done
    return 1
}

launch_editor() { # ARGS...: starts the editor in the working folder, its errors in editor-err.txt
    (cd "$work" && exec "$bin/korvo-editor" "$@" 2>"$work/editor-err.txt") &
    editor=$!
}

take_focus() { # WINDOW: finds its client area and gives it the keyboard
    win=$1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    client_x=$X
    client_y=$((Y + HEIGHT - 546))
    menu_y=$(((Y + client_y) / 2))
    # No window manager gives the focus: point at the window and take it.
    xdotool mousemove $((client_x + 60)) $((client_y + 345))
    xdotool windowfocus --sync "$win"
}

start_editor() { # ARGS...: starts the editor on the defaults and takes its window
    local id
    launch_editor "$@"
    id=$(window_named '^Controller editor$') || fail "the editor window did not appear"
    take_focus "$id"
}

stop_editor() {
    stop_process "$editor"
    editor=""
}

wait_end() { # MESSAGE: waits up to 10 s for the editor to end with status 0
    for _ in $(seq 100); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$editor" 2>/dev/null && fail "$1"
    wait "$editor" || fail "$1 (status $?)"
    editor=""
}

quit_editor() { # MESSAGE: Ctrl+Q, then as wait_end
    xdotool windowfocus --sync "$win"
    keys ctrl+q
    wait_end "$1"
}

click() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1; sleep 0.2; }
keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

answer() { # TITLE KEY: answers the box of that title with a key
    local id
    id=$(window_named "^$1\$") || fail "no \"$1\" box appeared"
    sleep 0.3
    xdotool windowfocus --sync "$id"
    keys "$2"
}

file_dialog() { # SHORTCUT PATH: types the path into the dialog the shortcut opens
    keys "$1"
    sleep 0.7
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
    [ -n "${KORVO_E2E_SHOTS:-}" ] && "$bin/korvo-grab" "$KORVO_E2E_SHOTS/dialog-$(basename "$2").png"
    keys Return
}

wait_for_scene_file() { # PATH: waits up to 5 s until it holds a whole scene file
    for _ in $(seq 50); do [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" = 3536 ] && return 0; sleep 0.1; done
    fail "$1 was not written"
}

edit_knob1_cc() { # VALUE: types Knob-1's CC number of scene 1 (offset 80 of the file)
    click 190 58  # Knob-1's label
    click 380 408 # its CC Number box
    keys ctrl+a
    xdotool type "$1"
    keys Tab
}
