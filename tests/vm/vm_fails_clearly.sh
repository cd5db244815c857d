#!/usr/bin/env bash
# run-in-vm with a kernel that is not there, one that is not a kernel, and a command
# that outlives the time bound: each ends with status 125 and says why, in time.
set -uo pipefail
vm=$1 cache=$2
fails=0
check() { # what, bound in seconds, text expected on stderr, run-in-vm arguments...
    local what=$1 bound=$2 expected=$3
    shift 3
    local start err status took
    start=$(date +%s)
    err=$("$vm" --cache "$cache" "$@" 2>&1 >/dev/null)
    status=$?
    took=$(( $(date +%s) - start ))
    if [ "$status" -ne 125 ] || ! grep -qF "$expected" <<<"$err" || [ "$took" -gt "$bound" ]; then
        echo "FAIL: $what: status $status after $took s (bound $bound s), said:"
        echo "$err"
        fails=$((fails + 1))
    else
        echo "ok: $what: status 125 after $took s: $(grep -F "$expected" <<<"$err" | head -n 1)"
    fi
}
not_a_kernel=$(mktemp)
trap 'rm -f "$not_a_kernel"' EXIT
echo "not a kernel" >"$not_a_kernel"
check "no kernel file" 200 "no kernel at /nonexistent/vmlinuz" --kernel /nonexistent/vmlinuz -- true
check "not a kernel" 60 "the machine ended without running the command" --kernel "$not_a_kernel" -- true
check "a command past the bound" 90 "did not finish within 30 s" --timeout 30 -- sleep 600
exit $(( fails > 0 ))
