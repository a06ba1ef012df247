#!/bin/sh
# scripts/wine-run gives Wine's windows to the window manager when one runs
# on the display (otherwise an unmanaged dialog that closes leaves the
# keyboard focus with the window manager), and keeps them unmanaged without
# one. Checked on private Xvfb displays, with openbox and without.
#   wine_run_window_manager.sh PROJECT_ROOT
set -eu
root=$1
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

work=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY

# The Managed setting a session of scripts/wine-run runs its programs with.
managed_setting() {
  env -u VELNOR_WINE_SESSION "$root/scripts/wine-run" --session sh -c \
    'wine reg query "HKCU\Software\Wine\X11 Driver" /v Managed 2>/dev/null' |
    sed -n 's/.*REG_SZ[[:space:]]*\([A-Z]\).*/\1/p'
}

without=$(managed_setting)
[ "$without" = N ] || { echo "FAIL: without a window manager Managed is '$without', not N"; exit 1; }

openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
with=$(managed_setting)
[ "$with" = Y ] || { echo "FAIL: under openbox Managed is '$with', not Y"; exit 1; }
echo "PASS: unmanaged without a window manager, managed under openbox"
