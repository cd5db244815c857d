#!/usr/bin/env bash
# Where the window lands: centred on the work area by its frame, under a window
# manager (openbox) and without one, on a screen with room to spare and on one
# barely larger than the window. The frame never starts above or left of the work
# area, and stays where it is, framed, once a control is selected.
# Usage: window_placement.sh BINDIR DATADIR
set -euo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/editor_session.sh"

wm=""
stop_wm() {
    stop_process "$wm"
    wm=""
}
trap 'stop_wm; e2e_cleanup' EXIT

# Prints the frame's left, top, width and height: the client's place and size
# widened by the frame extents the window manager announces (none without one).
frame_of() {
    local x y w h extents l=0 r=0 t=0 b=0
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {print "x=" $2+0}
        /Absolute upper-left Y/ {print "y=" $2+0}
        /^ *Width/ {print "w=" $2+0}
        /^ *Height/ {print "h=" $2+0}')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Prints the work area's left, top, width and height.
work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ')
    if [ -n "$area" ]; then
        tr , ' ' <<<"$area"
    else
        xwininfo -root | awk -F: '/^ *Width/ {w=$2+0} /^ *Height/ {h=$2+0} END {print 0, 0, w, h}'
    fi
}

# Waits until the frame has kept its place for a second and a half (at most 15 s):
# on a busy machine the editor's own correction may come a while after the window
# manager has placed the frame.
settled_frame() {
    local last="" now same=0
    for _ in $(seq 30); do
        sleep 0.5
        now=$(frame_of "$1")
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        [ "$same" -ge 3 ] && { echo "$now"; return 0; }
        last=$now
    done
    echo "$now"
}

check_placement() { # SCREEN WM
    local screen=$1 with=$2 fx fy fw fh ax ay aw ah ex ey
    xvfb_start "$screen" || fail "Xvfb did not start"
    export QT_QPA_PLATFORM=xcb
    if [ "$with" = openbox ]; then
        openbox >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
        # It announces itself before it is ready to take windows.
        sleep 1.5
    fi
    start_editor
    read -r fx fy fw fh <<<"$(settled_frame "$win")"
    read -r ax ay aw ah <<<"$(work_area)"
    ex=$((ax + (aw - fw) / 2)) ey=$((ay + (ah - fh) / 2))
    [ "$ex" -lt "$ax" ] && ex=$ax
    [ "$ey" -lt "$ay" ] && ey=$ay
    echo "$screen, $with: frame at $fx,$fy (${fw}x$fh), work area $ax,$ay ${aw}x$ah, centred would be $ex,$ey"
    [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] || fail "$screen, $with: the frame starts above or left of the work area"
    [ $((fx - ex)) -ge -1 ] && [ $((fx - ex)) -le 1 ] && [ $((fy - ey)) -ge -1 ] && [ $((fy - ey)) -le 1 ] ||
        fail "$screen, $with: the frame is not centred on the work area"
    if [ "$with" = openbox ]; then
        [ "$fw" -gt 792 ] || fail "$screen, $with: the window has no frame"
    fi

    # Selecting a control (in the list, then by its label) moves nothing.
    click 60 345
    click 190 58
    local after
    after=$(settled_frame "$win")
    [ "$after" = "$fx $fy $fw $fh" ] || fail "$screen, $with: selecting a control moved the frame to $after"
    stop_editor
    stop_wm
    xvfb_stop
}

for screen in 1280x1024x24 800x600x24; do
    check_placement "$screen" openbox
    check_placement "$screen" none
done
echo "the window is centred by its frame"
