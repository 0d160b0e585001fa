#!/usr/bin/env bash
# The real program on a real Wayland desktop: a headless compositor from
# Debian's packages (sway, weston, KWin or GNOME Shell), with the program started as a
# session starts it (XDG_SESSION_TYPE=wayland, no QT_QPA_PLATFORM), either
# where the session has no X display ("native") or where the compositor runs
# XWayland and gives the session its X display ("xwayland"). Checks the
# platform the program chooses (Wayland with no X display, X wherever one
# opens), the window's title, app id or class, size and place; then, where
# the desktop can be driven, a spin by key showing red digits in Label1's
# box, Button2 hiding a shown picture, Label1's tip showing after 500 ms and
# going 2500 ms later, and that closing the window as the desktop does ends
# the program with exit code 0.
#
#   desktop.sh PROGRAM TIP_PROBE sway|weston|kwin|gnome native|xwayland
#
# What can be driven: through XWayland, everything, by the X server (keys
# and clicks through XTEST, the pointer warped, the tip's times as the X
# server reports them); natively on sway, keys (wtype) and the screen
# (grim), but no pointer, so Button2 is pressed by Tab and Space and the tip
# is left out; natively on weston, KWin and GNOME, nothing: the window is read from
# the Wayland requests the compositor receives (WAYLAND_DEBUG=server), and
# the compositor is stopped instead of closing it.
#
# Exits with 77 (skipped) when the compositor's package is missing. sway
# refuses to run as root, so as root the script runs itself again as a user
# of its own (SEVEN_DESKTOP_UID, 65534 unless set) in private mount and
# network namespaces: XWayland takes the first free display number, and its
# socket in /tmp/.X11-unix (a private tmpfs here) and its abstract socket
# (per network namespace) cannot meet another test's. The runtime folder and
# every socket are in the test's own folder. SEVEN_DESKTOP_PLATFORM, when
# set, is given to the program as QT_QPA_PLATFORM, to see the checks fail.
set -euo pipefail

program="$1"
probe="$2"
compositor="$3"
way="$4"

case "$compositor/$way" in
  sway/native | sway/xwayland | weston/native | weston/xwayland | kwin/native | kwin/xwayland | gnome/native | gnome/xwayland) ;;
  *)
    echo "usage: desktop.sh PROGRAM TIP_PROBE sway|weston|kwin|gnome native|xwayland" >&2
    exit 2
    ;;
esac

if [[ -z "${SEVEN_DESKTOP_INSIDE:-}" ]]; then
  tools=("$compositor")
  [[ "$compositor" == sway ]] && tools+=(swaymsg wtype grim)
  [[ "$compositor" == kwin ]] && tools=(kwin_wayland)
  [[ "$compositor" == gnome ]] && tools=(gnome-shell dbus-daemon)
  [[ "$way" == xwayland ]] && tools+=(Xwayland)
  for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  # The test's user cannot be trusted to read the build tree: it gets copies.
  outer="$(mktemp -d)"
  trap 'rm -rf "$outer"' EXIT
  cp "$program" "$outer/seven"
  cp "$probe" "$outer/tip_probe"
  cp "$here/desktop.sh" "$here/../support/xsession.sh" "$outer/"
  chmod -R a+rX "$outer"
  inside=(env SEVEN_DESKTOP_INSIDE=1 bash "$outer/desktop.sh" "$outer/seven" "$outer/tip_probe" "$compositor" "$way")
  # X servers make /tmp/.X11-unix where it is missing; here it is only
  # covered, in the namespace alone.
  private_x11='mkdir -p /tmp/.X11-unix 2>/dev/null; mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec "$@"'
  # In a chroot, whose / is no mount point, unshare cannot make / private:
  # there the namespace's mounts must already be private (as
  # tools/ci/fresh-root makes them), or the tmpfs would show outside.
  propagation=private
  if ! unshare --mount --propagation private true 2>/dev/null; then
    propagation=unchanged
    private_x11="grep -q ' shared:' /proc/self/mountinfo && { echo 'desktop.sh: mounts here are shared' >&2; exit 1; }; $private_x11"
  fi
  status=0
  if (($(id -u) == 0)); then
    user="${SEVEN_DESKTOP_UID:-65534}"
    unshare --mount --net --propagation "$propagation" -- sh -c "$private_x11" sh \
      setpriv --reuid="$user" --regid="$user" --clear-groups --inh-caps=-all "${inside[@]}" || status=$?
  else
    # A user namespace in which this user is root for the mount, and one
    # inside it in which the user is itself again.
    unshare --map-root-user --mount --net --propagation "$propagation" -- sh -c "$private_x11" sh \
      unshare --map-user="$(id -u)" --map-group="$(id -g)" -- "${inside[@]}" || status=$?
  fi
  exit "$status"
fi

# From here on, inside the namespaces, as the test's user.
# shellcheck source=SCRIPTDIR/../support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
begin_session
chmod 700 "$work"
export HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM SWAYSOCK

# The program's environment as a Wayland session gives it.
session=(env XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR")
if [[ -n "${SEVEN_DESKTOP_PLATFORM:-}" ]]; then
  session+=(QT_QPA_PLATFORM="$SEVEN_DESKTOP_PLATFORM")
  echo "the program is given QT_QPA_PLATFORM=$SEVEN_DESKTOP_PLATFORM"
fi
if [[ "$way" == xwayland ]]; then expected_platform=xcb; else expected_platform=wayland; fi

failures=()
expect() {
  echo "FAILED: $*" >&2
  failures+=("$*")
}

now_us() {
  echo "${EPOCHREALTIME//[.,]/}"
}

# Microseconds as milliseconds.
ms() {
  echo $(($1 / 1000))
}

# Places in Form1's client area, from the form's description: Label1's box
# (WxH+X+Y), a square inside Image1's, the middle of Button2, and where the
# pointer waits off Label1 and rests on it.
digit_box=100x121+408+0
picture_box=40x40+600+300
button2_middle=(136 212)
off_label1=(300 200)
on_label1=(450 60)
# The tip's times, in ms, and their margins as tool_tip.sh holds them.
rest_delay=500
tip_time=2500
late_margin=50
early_margin=10

# --- sway: scripted through its IPC (swaymsg), keys through wtype, the
# screen through grim. Its tree gives each window's shell, app id or class,
# and boxes: rect the window with its frame, window_rect the client area
# inside it.

start_sway() {
  local xwayland=disable
  [[ "$way" == xwayland ]] && xwayland=enable
  cat >"$work/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x1024 position 0 0 bg #000000 solid_color
xwayland $xwayland
CONFIG
  export SWAYSOCK="$XDG_RUNTIME_DIR/sway.sock"
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.config" >"$work/compositor.log" 2>&1 &
  pids+=($!)
  wait_for 30 swaymsg -t get_outputs || fail "sway did not start: $(tail -n 20 "$work/compositor.log")"
  # What sway gives the programs it starts.
  swaymsg exec "env >$work/sway.env" >/dev/null
  wait_for 10 grep -q '^WAYLAND_DISPLAY=' "$work/sway.env" || fail "sway started no program"
  WAYLAND_DISPLAY="$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/sway.env")"
  DISPLAY="$(sed -n 's/^DISPLAY=//p' "$work/sway.env")"
  export WAYLAND_DISPLAY DISPLAY
  [[ "$way" == native && -z "$DISPLAY" || "$way" == xwayland && -n "$DISPLAY" ]] ||
    fail "sway's session has DISPLAY=\"$DISPLAY\""
  compositor_version="$(sway --version)"
}

# Form1 in sway's tree as "ID SHELL APP_ID CLASS TITLE FLOATING X Y W H CX CY CW CH": the
# frame's box, then the client area's on the screen.
sway_form1() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node, floating):
    if node.get("name") == "Form1" and node.get("shell"):
        r, w = node["rect"], node["window_rect"]
        props = node.get("window_properties") or {}
        # The title bar lies above rect, in deco_rect, as tall as its own height.
        top = node["deco_rect"]["height"] if node.get("border") == "normal" else 0
        print(node["id"], node["shell"], node.get("app_id") or "-", props.get("class") or "-", node["name"],
              "floating" if floating else "tiled", r["x"], r["y"] - top, r["width"], r["height"] + top,
              r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
        sys.exit(0)
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)
sys.exit(1)'
}

# Waits at most $1 seconds for Form1 and reads its place into the variables above.
read_sway_form1() {
  local seconds="$1" line
  wait_for "$seconds" sway_form1 || fail "no window Form1 in sway's tree: $(cat "$work/program.log")"
  line="$(sway_form1)"
  read -r con shell app_id class title placement outer_x outer_y outer_width outer_height client_x client_y client_width client_height <<<"$line"
}

describe_form1() {
  echo "Form1: $shell, app id $app_id, class $class, title $title, $placement; outer ${outer_width}x${outer_height} at ($outer_x, $outer_y), client ${client_width}x${client_height} at ($client_x, $client_y)"
}

sway_window() {
  read_sway_form1 30
  describe_form1
  if [[ "$shell" == xdg_shell ]]; then platform=wayland; else platform=xcb; fi
  # sway tiles every window at first: the only one fills the screen, less
  # sway's frame (a 2-pixel border and its title bar above).
  [[ "$placement" == tiled && "$outer_x,$outer_y ${outer_width}x${outer_height}" == "0,0 1280x1024" ]] ||
    expect "Form1 is not tiled over the whole screen"
  swaymsg "[con_id=$con] floating enable" >/dev/null
  wait_for 10 sh -c "$(declare -f sway_form1); sway_form1 | grep -q ' floating '" || fail "Form1 did not float"
  sleep 0.3
  read_sway_form1 1
  describe_form1
  # Floating: the described size inside sway's frame, in the screen's middle.
  [[ "${client_width}x${client_height}" == 870x500 ]] || expect "floating, Form1's client area is ${client_width}x${client_height}, not 870x500"
  ((client_x == (1280 - client_width) / 2 && client_y == (1024 - client_height) / 2)) || expect "floating, Form1's client area is not in the screen's middle"
  swaymsg "[con_id=$con] focus" >/dev/null
  wait_for 10 sh -c "swaymsg -t get_tree | grep -q '\"focused\": true, \"focus\": \[\], \"border\": \"normal\"'" || true
}

# Each wtype is a new keyboard, whose key map the program must have taken
# before its first key: a key sent at once was lost now and then.
sway_keys() {
  local keys=() key
  for key in "$@"; do
    keys+=(-s 150 -k "$key")
  done
  wtype -s 150 "${keys[@]}"
}

# Shoots the box $1 (WxH+X+Y, in Form1's client area) to $2.
sway_shoot() {
  local width height x y
  IFS='x+' read -r width height x y <<<"$1"
  grim -g "$((client_x + x)),$((client_y + y)) ${width}x${height}" "$2"
}

sway_close() {
  swaymsg "[con_id=$con] kill" >/dev/null
}

# --- weston: its desktop shell, its XWayland window manager drawing the
# frames of X windows. It has no way to script it from outside and gives its
# headless session's Wayland clients neither keyboard nor pointer, so the
# program on it natively is seen only through the Wayland messages weston
# receives (WAYLAND_DEBUG=server); through XWayland, the X server is driven.

start_weston() {
  local options=(--backend=headless-backend.so --width=1280 --height=1024 --socket=wayland-1 --idle-time=0 --no-config)
  [[ "$way" == xwayland ]] && options+=(--xwayland)
  WAYLAND_DEBUG=server weston "${options[@]}" >"$work/compositor.log" 2>&1 &
  pids+=($!)
  wait_for 30 test -S "$XDG_RUNTIME_DIR/wayland-1" || fail "weston did not start: $(tail -n 20 "$work/compositor.log")"
  export WAYLAND_DISPLAY=wayland-1
  if [[ "$way" == xwayland ]]; then
    wait_for 30 grep -q 'xserver listening on display' "$work/compositor.log" || fail "weston started no XWayland"
    DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" | head -n1)"
    export DISPLAY
  fi
  compositor_version="$(weston --version)"
}

weston_window() {
  logged_window
}

# weston's frame window holds a shadow 32 pixels wide, then its border and
# its title bar around the client area. The program makes the window with
# its frame 870x500 where the window manager gives the frame's extents, and
# the client area so where not (given at most 10 s to fit itself to a frame
# that comes after the window maps). weston chooses the place.
weston_size() {
  local width height
  read -r _ _ width height <<<"$(window_geometry "$xwindow")"
  read -r left right top bottom <<<"$(frame_extents_of "$xwindow" | grep . || echo 0 0 0 0)"
  echo "$((width + left + right))x$((height + top + bottom))"
}

weston_x_box() {
  echo "weston's frame without its shadow: $((frame_width - 64))x$((frame_height - 64))"
  local deadline=$((SECONDS + 10))
  until [[ "$(weston_size)" == 870x500 ]] || ((SECONDS >= deadline)); do
    sleep 0.1
  done
  size="$(weston_size)"
  echo "Form1 with the frame extents weston gives: $size"
  [[ "$size" == 870x500 ]] || expect "Form1 with the frame extents weston gives is $size, not 870x500"
}

weston_keys() {
  xdotool key "$@"
}

# Shoots the box $1 (WxH+X+Y, in Form1's client area) to $2.
weston_shoot() {
  import -window "$xwindow" -crop "$1" +repage "$2"
}

# The close button at the right of weston's title bar, which its window
# manager draws and hears through the X server.
weston_close() {
  "$probe" move "$frame" $((client_x + client_width - 13)) $((client_y - 14)) >/dev/null
  xdotool click 1
}

# --- KWin, with its virtual output: like weston, seen natively through the
# Wayland messages it receives, driven through its XWayland.

start_kwin() {
  # kwin_wayland carries a file capability (cap_sys_resource), and a file
  # with capabilities cannot be run where they cannot be granted, as in a
  # container; a copy has none and runs alike.
  cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
  local options=(--virtual --socket wayland-1 --width 1280 --height 1024)
  [[ "$way" == xwayland ]] && options+=(--xwayland)
  WAYLAND_DEBUG=server "$work/kwin_wayland" "${options[@]}" >"$work/compositor.log" 2>&1 &
  pids+=($!)
  wait_for 30 test -S "$XDG_RUNTIME_DIR/wayland-1" || fail "KWin did not start: $(tail -n 20 "$work/compositor.log")"
  export WAYLAND_DISPLAY=wayland-1
  if [[ "$way" == xwayland ]]; then
    # The X display is the first in the namespace's own /tmp/.X11-unix.
    wait_for 30 sh -c 'ls /tmp/.X11-unix | grep -q "^X[0-9]"' || fail "KWin started no XWayland"
    DISPLAY=":$(find /tmp/.X11-unix -name 'X[0-9]*' -printf '%f\n' | sed 's/^X//' | sort -n | head -n1)"
    export DISPLAY
    wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "KWin does not manage the X display"
  fi
  compositor_version="$("$work/kwin_wayland" --version 2>/dev/null)"
}

kwin_window() {
  logged_window
}

# KWin draws the frame outside the client area and gives its extents: the
# described outer box, where the window asked to be. The window manager
# frames the window after it maps, and the program fits its size to the
# frame then: at most 10 s for that.
kwin_outer_box() {
  local x y width height
  read -r x y width height <<<"$(window_geometry "$xwindow")"
  read -r left right top bottom <<<"$(frame_extents_of "$xwindow" | grep . || echo 0 0 0 0)"
  echo "$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
}

kwin_x_box() {
  local deadline=$((SECONDS + 10))
  until [[ "$(kwin_outer_box)" == "192,114 870x500" ]] || ((SECONDS >= deadline)); do
    sleep 0.1
  done
  outer="$(kwin_outer_box)"
  echo "Form1's outer box: $outer, frame extents $(frame_extents_of "$xwindow")"
  [[ "$outer" == "192,114 870x500" ]] || expect "Form1's outer box is $outer, not 192,114 870x500"
}

kwin_keys() {
  xdotool key "$@"
}

kwin_shoot() {
  weston_shoot "$@"
}

# KWin closes a window on _NET_CLOSE_WINDOW, as its title bar's button does.
kwin_close() {
  wmctrl -i -c "$xwindow"
}

# --- GNOME Shell, headless with a virtual monitor: like KWin. It wants a
# session bus and a system bus; here both are buses of the test's own.

start_gnome() {
  local bus
  for bus in session system; do
    dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/$bus-bus" >"$work/$bus-bus.log" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/$bus-bus" || fail "no $bus bus: $(cat "$work/$bus-bus.log")"
  done
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/session-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system-bus"
  local options=(--headless --wayland --virtual-monitor 1280x1024 --wayland-display=wayland-1)
  [[ "$way" == native ]] && options+=(--no-x11)
  WAYLAND_DEBUG=server gnome-shell "${options[@]}" >"$work/compositor.log" 2>&1 &
  pids+=($!)
  wait_for 60 test -S "$XDG_RUNTIME_DIR/wayland-1" || fail "GNOME Shell did not start: $(tail -n 20 "$work/compositor.log")"
  export WAYLAND_DISPLAY=wayland-1
  if [[ "$way" == xwayland ]]; then
    wait_for 30 grep -aq 'Using public X11 display' "$work/compositor.log" || fail "GNOME Shell started no XWayland"
    DISPLAY="$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/compositor.log" | head -n1)"
    wait_for 30 sh -c "ls '$XDG_RUNTIME_DIR'/.mutter-Xwaylandauth.* >/dev/null 2>&1" || fail "GNOME Shell wrote no X authority"
    XAUTHORITY="$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)"
    export DISPLAY XAUTHORITY
    wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "GNOME Shell does not manage the X display"
  fi
  compositor_version="$(gnome-shell --version)"
  # On GNOME Shell 48 a click through XTEST never reached the window here,
  # warped to or moved there through XTEST, while keys and the warped
  # pointer's motion did.
  if [[ "$way" == xwayland && "$compositor_version" =~ ([0-9]+)\. ]] && ((BASH_REMATCH[1] >= 48)); then
    no_click="no click reaches the window on GNOME Shell ${BASH_REMATCH[1]}"
  fi
}

gnome_window() {
  logged_window
}

# GNOME, like KWin, frames the window outside and lets it place itself.
gnome_x_box() {
  kwin_x_box
}

gnome_keys() {
  xdotool key "$@"
}

gnome_shoot() {
  weston_shoot "$@"
}

gnome_close() {
  wmctrl -i -c "$xwindow"
}

# --- On weston, KWin and GNOME: what the program told the compositor of its
# Wayland window, the last value of a request ($1: set_title, set_app_id,
# set_window_geometry), in its own words (libwayland writes an object as
# interface@id, and since 1.22 interface#id).
logged_request() {
  grep -a "xdg_toplevel[@#][0-9]*\.$1(\|xdg_surface[@#][0-9]*\.$1(" "$work/compositor.log" | tail -n 1 | sed 's/.*(\(.*\))$/\1/'
}

settled_geometry() {
  [[ "$(logged_request set_window_geometry)" == "0, 0, 870, 500" ]]
}

logged_form1() {
  find_x_form1 || [[ "$(logged_request set_title)" == '"Form1"' ]]
}

# Form1 on X, measured there, or on Wayland, seen in the compositor's log;
# sets drivable to 0 there, where nothing can drive it.
logged_window() {
  wait_for 30 logged_form1 || fail "no window Form1 on $compositor: $(cat "$work/program.log")"
  if find_x_form1; then
    platform=xcb
    # Measured once the window manager has mapped it in its frame.
    wait_for 20 sh -c "xwininfo -id $xwindow | grep -q 'Map State: IsViewable'" || fail "Form1's X window was never mapped"
    title="$(xprop -id "$xwindow" WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p')"
    class="$(xprop -id "$xwindow" WM_CLASS | sed -n 's/.*= "[^"]*", "\(.*\)"$/\1/p')"
    app_id=-
    read -r _ _ client_width client_height <<<"$(window_geometry "$xwindow")"
    # The window manager frames the window in an X window of its own.
    frame="$(xwininfo -id "$xwindow" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
    read -r _ _ frame_width frame_height <<<"$(window_geometry "$frame")"
    read -r client_x client_y <<<"$(xwininfo -id "$xwindow" | sed -n 's/^ *Relative upper-left [XY]: *//p' | paste -sd' ')"
    extents="$(frame_extents_of "$xwindow")"
    echo "Form1: X window $xwindow, class $class, title $title; client ${client_width}x${client_height} at ($client_x, $client_y)" \
      "in the frame window ${frame_width}x${frame_height}; frame extents (left right top bottom) ${extents:-not given}"
    "${compositor}_x_box"
  else
    platform=wayland
    title="$(logged_request set_title | tr -d '"')"
    app_id="$(logged_request set_app_id | tr -d '"')"
    # The first frame may be sent before the window is fitted to the title
    # bar Qt draws itself (slowly started, as under the sanitizers, it is
    # seen then): the box it settles on is the one that counts.
    wait_for 10 settled_geometry || true
    geometry="$(logged_request set_window_geometry)"
    # Who draws the title bar: the compositor where it takes the program's
    # request for a frame of its own (mode 2), else Qt.
    case "$(grep -a 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure(' "$work/compositor.log" | tail -n 1 | sed 's/.*(\(.*\))$/\1/')" in
      2) title_bar="$compositor's" ;;
      *) title_bar="Qt's own" ;;
    esac
    echo "Form1: Wayland window, app id $app_id, title $title, window geometry ($geometry), $title_bar title bar"
    [[ "$geometry" == "0, 0, 870, 500" ]] || expect "Form1's window geometry is ($geometry), not (0, 0, 870, 500)"
    drivable=0
  fi
}

# --- On the X display: the pointer moved and the tip watched by the tip
# probe, and a click through the X server (XTEST).

# The frame extents of the X window $1 as "LEFT RIGHT TOP BOTTOM", if its
# window manager gives them.
frame_extents_of() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}

# Sets xwindow to Form1's X window, if there is one: the window named Form1
# that the program's own process made (_NET_WM_PID), as GNOME 48's frames
# client names the frame it draws around it Form1 too.
find_x_form1() {
  local candidate
  xwindow=
  for candidate in $(xdotool search --name '^Form1$' 2>/dev/null); do
    if xprop -id "$candidate" _NET_WM_PID 2>/dev/null | grep -q "= $program_pid\$"; then
      xwindow="$(printf '0x%x' "$candidate")"
      return 0
    fi
  done
  return 1
}

hide_picture() {
  if [[ "$platform" == xcb && -z "$no_click" ]]; then
    "$probe" move "$xwindow" "${button2_middle[@]}" >/dev/null
    xdotool click 1
    hidden_by="a click on Button2"
  else
    "${compositor}_keys" Tab space
    hidden_by="Tab and Space (${no_click:-no pointer on this desktop}), which press Button2"
  fi
}

# Waits at most $3 ms for the probe to report a tip "shown" or "gone" ($1)
# later than the moment $2; sets event_at.
await_tip() {
  local state="$1" since="$2" deadline found
  deadline=$(($(now_us) + $3 * 1000))
  while true; do
    found="$(awk -v state="$state" -v since="$since" '$1 == state && $3 > since { print $3; exit }' "$work/tips.log")"
    if [[ -n "$found" ]]; then
      event_at="$found"
      return 0
    fi
    (($(now_us) < deadline)) || return 1
    sleep 0.01
  done
}

# Off Label1, then onto it in one move, left to rest: the tip shows after
# the rest delay and goes by itself after its time, as the X server reports.
check_tip() {
  "$probe" watch >"$work/tips.log" 2>&1 &
  pids+=($!)
  wait_for 10 grep -q '^ready' "$work/tips.log" || fail "the tip probe did not start: $(cat "$work/tips.log")"
  "$probe" move "$xwindow" "${off_label1[@]}" >/dev/null
  sleep 0.6
  local rest_before shown_at rested stayed
  rest_before="$("$probe" move "$xwindow" "${on_label1[@]}")"
  await_tip shown "$rest_before" 3000 || fail "no tip within 3 s of resting on Label1"
  shown_at="$event_at"
  rested=$((shown_at - rest_before))
  echo "the tip showed $(ms "$rested") ms after the pointer came to rest"
  ((rested >= rest_delay * 1000)) || expect "the tip showed $(ms "$rested") ms after the pointer came to rest, before $rest_delay ms"
  ((rested <= (rest_delay + late_margin) * 1000)) || expect "the tip showed $(ms "$rested") ms after the pointer came to rest, over $late_margin ms late"
  await_tip gone "$shown_at" $((2 * tip_time)) || fail "the tip was still up $((2 * tip_time)) ms after it showed"
  stayed=$((event_at - shown_at))
  echo "the tip went by itself $(ms "$stayed") ms after it showed"
  ((stayed >= (tip_time - early_margin) * 1000)) || expect "the tip went $(ms "$stayed") ms after it showed, before $tip_time ms"
  ((stayed <= (tip_time + late_margin) * 1000)) || expect "the tip went $(ms "$stayed") ms after it showed, over $late_margin ms late"
}

# What each thread of a program that should have ended waits in, as the
# kernel says (no debugger may attach to it here).
threads_state() {
  local task
  for task in /proc/"$program_pid"/task/*; do
    echo "$(cat "$task/comm" 2>/dev/null) $(awk '{ print $3 }' "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null);"
  done | paste -sd' '
}

# A spin by key shows red digits in Label1's box; spins until the picture
# shows, then Button2 hides it; the tip, where the pointer can be moved.
drive_form1() {
  "${compositor}_shoot" "$digit_box" "$work/before.png"
  (($(count_colour "$work/before.png" "$digit_colour" 100x121+0+0) == 0)) || expect "red in Label1 before any spin"
  # A desktop may give the keyboard to a new window a little after it shows it.
  local press
  for press in 1 2 3; do
    "${compositor}_keys" Return
    wait_for 3 digits_drawn && break
    ((press < 3)) || fail "no red digit in Label1 after Return, pressed $press times"
  done
  echo "red digit pixels in Label1 after Return (pressed $press times): $(count_colour "$work/digits.png" "$digit_colour" 100x121+0+0)"

  local spins=0
  until wait_for 1 picture_shown; do
    ((spins < 60)) || fail "no picture in Image1's box after $spins more spins"
    "${compositor}_keys" Return
    spins=$((spins + 1))
  done
  echo "the picture shows after $spins more spins"
  hide_picture
  wait_for 5 picture_hidden || expect "the picture still shows after $hidden_by"
  echo "$hidden_by hid the picture"

  if [[ "$platform" == xcb ]]; then
    check_tip
  else
    echo "the tip is not checked: $compositor offers no pointer to a headless session's Wayland clients"
  fi
}

digits_drawn() {
  "${compositor}_shoot" "$digit_box" "$work/digits.png" && (($(count_colour "$work/digits.png" "$digit_colour" 100x121+0+0) > 50))
}
picture_shown() {
  "${compositor}_shoot" "$picture_box" "$work/picture.png" && (($(count_colour "$work/picture.png" "$window_colour" 40x40+0+0) < 100))
}
picture_hidden() {
  "${compositor}_shoot" "$picture_box" "$work/picture.png" && (($(count_colour "$work/picture.png" "$window_colour" 40x40+0+0) == 1600))
}

# --- The steps, the same on every desktop.

no_click=
"start_${compositor}"
echo "$compositor_version"
[[ "$way" == native ]] || echo "the session's X display: $DISPLAY"

start_program "${session[@]}" "$program"
fail_log="$work/program.log"
drivable=1
"${compositor}_window"
[[ "$platform" == "$expected_platform" ]] || expect "the program chose $platform, not $expected_platform"
[[ "$title" == Form1 ]] || expect "the title is $title, not Form1"
if [[ "$platform" == wayland ]]; then
  [[ "$app_id" == seven ]] || expect "the app id is $app_id, not seven"
else
  [[ "$class" == seven ]] || expect "the class is $class, not seven"
fi

if [[ "$platform" == xcb ]]; then
  wait_for 10 find_x_form1 || fail "Form1 is on X, but no X window is named Form1"
fi
if ((drivable)); then
  drive_form1
  "${compositor}_close"
  wait_for_program_end 20 || fail "the program did not end after its window was closed: $(threads_state)"
  ((program_status == 0)) || fail "exit code $program_status after closing the window: $(cat "$work/program.log")"
  echo "closed by $compositor; exit code 0"
else
  echo "nothing here can press a key, click or close the window: the compositor is stopped instead"
  kill "${pids[0]}"
  wait_for_program_end 20 || fail "the program did not end when the compositor went away"
  echo "the program ended with exit code $program_status when the compositor went away: $(tail -n 1 "$work/program.log")"
fi

if ((${#failures[@]} > 0)); then
  fail "${#failures[@]} check(s) failed: $(printf '%s; ' "${failures[@]}")"
fi
echo "all checks passed on $compositor ($way)"
