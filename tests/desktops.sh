# Headless desktops for the checks that run the program where most people have it: KWin (KDE
# Plasma) and GNOME Shell, each a Wayland compositor with XWayland beside it; sourced after
# private_desktop.sh. The script that sources it sets $work (a scratch folder it removes) and
# $fake_input (KWin's input client, tests/kwin_fake_input.c), defines fail, and calls
# stop_desktop on the way out.
#   start_kwin WIDTH HEIGHT      start_gnome WIDTH HEIGHT      stop_desktop
#   windows      "TITLE|X Y WIDTH HEIGHT|ACTIVE|X11[|CLIENT]" a line for every window the
#                compositor shows: its outer frame on the screen, ACTIVE 1 for the one with the
#                keyboard, X11 1 for a window on XWayland, and under KWin the client area as
#                "X Y WIDTH HEIGHT"
#   click_at X Y, wheel_at X Y STEPS, keys KEY...    real input through the compositor: a click
#                of the left button, the vertical wheel turned (down where positive), keys as
#                "space", "shift+Tab", "alt+F4"
# Each desktop has a runtime folder, a home, a session bus and (GNOME) a system bus of its own,
# and the variables a Wayland session sets; the program started from here inherits them.

desktop_pids=()
desktop_displays=()

# The last started first: the program before the compositor, the buses last. Mutter leaves its X
# displays' lock files and sockets behind; those of the displays started here go, the socket
# before the lock, so that no X server started meanwhile can take the number and lose its socket.
stop_desktop() {
    local i n pid
    for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
        stop_tree "${desktop_pids[i]}"
        wait "${desktop_pids[i]}" 2>/dev/null
    done
    desktop_pids=()
    # What the buses started for the desktop (the accessibility bus and its registry) is no child
    # of theirs; it ends with its bus, and what is left of it after 2 s is stopped here. It is
    # known by the runtime folder of this check in its environment.
    for _ in $(seq 40); do [[ -z $(desktop_leftovers) ]] && break; sleep 0.05; done
    for pid in $(desktop_leftovers); do stop_tree "$pid"; done
    for n in "${desktop_displays[@]}"; do
        [[ -f /tmp/.X$n-lock ]] || continue
        kill -0 "$(tr -dc 0-9 </tmp/.X"$n"-lock)" 2>/dev/null && continue
        rm -f "/tmp/.X11-unix/X$n" "/tmp/.X$n-lock"
    done
    desktop_displays=()
}

# The processes whose runtime folder lies in $work.
desktop_leftovers() {
    grep -lsxz "XDG_RUNTIME_DIR=$work/.*" /proc/[0-9]*/environ | sed 's|^/proc/\([0-9]*\)/.*|\1|'
}

# A fresh home, runtime folder and session bus for the desktop NAME.
desktop_session() {
    local name=$1
    export HOME=$work/$name/home XDG_RUNTIME_DIR=$work/$name/runtime
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_SESSION_TYPE=wayland
    rm -rf "${work:?}/$name"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY AT_SPI_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
    desktop_bus "$name-session" DBUS_SESSION_BUS_ADDRESS
    export WAYLAND_DISPLAY=desktop-check-$$-$name
}
# Starts the bus NAME and exports its address as VARIABLE; in this shell, not in a subshell, so
# that stop_desktop knows the bus.
desktop_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work/$1.address" >"$work/$1.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 5 "the bus $1 did not start" test -s "$work/$1.address"
    export "$2=$(head -n 1 "$work/$1.address")"
}

# --- KWin ----------------------------------------------------------------------------------
# The installed kwin_wayland carries a file capability a sandbox refuses; a plain copy runs.
start_kwin() {
    local width=$1 height=$2 xwayland
    desktop=kwin
    desktop_session kwin
    export XDG_CURRENT_DESKTOP=KDE
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    : >"$work/kwin.log"
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        "$work/kwin_wayland" --virtual --width "$width" --height "$height" --xwayland \
        --socket "$WAYLAND_DISPLAY" --no-lockscreen >>"$work/kwin.log" 2>&1 &
    kwin=$!
    desktop_pids+=($kwin)
    wait_for 10 "KWin did not start Xwayland" sh -c "pgrep -P $kwin -x Xwayland"
    xwayland=$(pgrep -P "$kwin" -x Xwayland | head -n 1)
    export DISPLAY=$(tr '\0' '\n' </proc/"$xwayland"/cmdline | grep -m 1 '^:')
    desktop_displays+=("${DISPLAY#:}")
    wait_for 10 "KWin did not answer on its session bus" kwin_windows
    wait_for 10 "XWayland on $DISPLAY did not answer" xdpyinfo
}

# KWin answers a script's print() on its standard error: each query tags its lines, with a tag
# of its own even where it is asked from a subshell.
kwin_windows() {
    local tag=q$(date +%s%N) id
    cat >"$work/$tag.js" <<EOF
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
    var c = list[i], g = c.frameGeometry, k = c.bufferGeometry;
    if (c.normalWindow || c.dialog)
        print("$tag " + c.caption + "|" + g.x + " " + g.y + " " + g.width + " " + g.height + "|" +
              (c.active ? 1 : 0) + "|" + (c.windowId ? 1 : 0) + "|" +
              k.x + " " + k.y + " " + k.width + " " + k.height);
}
print("$tag end");
EOF
    id=$(gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$work/$tag.js" "$tag" 2>/dev/null | tr -dc 0-9)
    [[ -n $id ]] || return 1
    gdbus call --session --dest org.kde.KWin --object-path "/$id" --method org.kde.kwin.Script.run >/dev/null
    for _ in $(seq 40); do grep -q "^js: $tag end" "$work/kwin.log" && break; sleep 0.05; done
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$tag" >/dev/null
    rm -f "$work/$tag.js"
    grep -q "^js: $tag end" "$work/kwin.log" || return 1
    # KWin tells windows of one caption apart by a suffix " <2>".
    sed -n "s/^js: $tag \(.*|.*\)$/\1/p" "$work/kwin.log" | sed 's/ <[0-9]*>|/|/'
}

# Evdev key codes, as both compositors take them.
key_code() {
    case $1 in
    Return) echo 28 ;; space) echo 57 ;; Tab) echo 15 ;; Escape) echo 1 ;;
    shift) echo 42 ;; alt) echo 56 ;; F4) echo 62 ;;
    *) fail "no key code for $1" ;;
    esac
}

# --- GNOME Shell ---------------------------------------------------------------------------
# GNOME's own defaults (XDG_CURRENT_DESKTOP=GNOME), with the animations off and no welcome tour;
# a small extension lets org.gnome.Shell.Eval answer and hides the overview shown at start.
start_gnome() {
    local width=$1 height=$2 extension
    desktop=gnome
    desktop_session gnome
    export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile
    # gnome-shell dies at start without a system bus to ask for the login manager.
    desktop_bus gnome-system DBUS_SYSTEM_BUS_ADDRESS
    extension=$XDG_DATA_HOME/gnome-shell/extensions/desktop-check@matrix.local
    mkdir -p "$extension" "$XDG_CONFIG_HOME/glib-2.0/settings"
    cat >"$extension/metadata.json" <<'EOF'
{"uuid": "desktop-check@matrix.local", "name": "Desktop check",
 "description": "Lets the desktop check ask the shell", "shell-version": ["43", "44"]}
EOF
    cat >"$extension/extension.js" <<'EOF'
const Main = imports.ui.main;
class Extension {
    enable() {
        global.context.unsafe_mode = true;
        Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    }
    disable() {}
}
function init() { return new Extension(); }
EOF
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/shell]
enabled-extensions=['desktop-check@matrix.local']
welcome-dialog-last-shown-version='43.9'

[org/gnome/desktop/interface]
enable-animations=false
EOF
    : >"$work/gnome.log"
    gnome-shell --headless --wayland --wayland-display "$WAYLAND_DISPLAY" \
        --virtual-monitor "${width}x$height" >>"$work/gnome.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 20 "GNOME Shell did not answer on its session bus" gnome_says 1 1
    wait_for 10 "GNOME Shell did not tell its X display" \
        grep -q 'Using public X11 display' "$work/gnome.log"
    export DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/gnome.log" | head -n 1)
    desktop_displays+=("${DISPLAY#:}")
    # Mutter keeps a second display for its own services.
    desktop_displays+=("$(sed -n 's/.*(using :\([0-9]*\) for managed services).*/\1/p' "$work/gnome.log" | head -n 1)")
    export XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n 1)
    wait_for 10 "the overview did not close" gnome_says 'Main.overview.visible' false
    # A new virtual device drops its first events: made here, they are ready by the first use.
    gnome_eval 'const C = imports.gi.Clutter; const seat = C.get_default_backend().get_default_seat();
        global._checkKeys = seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE);
        global._checkPointer = seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE); 1' >/dev/null
    wait_for 10 "XWayland on $DISPLAY did not answer" xdpyinfo
    sleep 1
}

# The shell's answer to a piece of JavaScript, the quotes of its JSON text taken off.
gnome_eval() {
    local answer
    answer=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
    [[ $answer == "(true, '"* ]] || return 1
    answer=${answer#"(true, '"}
    answer=${answer%"')"}
    answer=${answer#\"}
    echo "${answer%\"}"
}
gnome_says() { [[ $(gnome_eval "$1") == "$2" ]]; }

gnome_windows() {
    gnome_eval 'global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_window_type() == 0 || w.get_window_type() == 3 || w.get_window_type() == 4)
        .map(w => { const r = w.get_frame_rect();
            return [w.get_title(), [r.x, r.y, r.width, r.height].join(" "), w.has_focus() ? 1 : 0,
                    w.get_client_type()].join("|"); }).join(";")' | tr ';' '\n'
}

# Input through Clutter's virtual devices, each event stamped with the time it is made: one
# stamped ahead would be a user's latest action, and mutter refuses a window the activation it
# asks for before that time.
gnome_input() {
    gnome_eval "const C = imports.gi.Clutter, now = imports.gi.GLib.get_monotonic_time;
        const keys = global._checkKeys, pointer = global._checkPointer; $1; 1" >/dev/null ||
        fail "GNOME Shell did not take the input $1"
}

# --- What a script asks, whichever the desktop ---------------------------------------------
windows() { "${desktop}_windows"; }

# The pointer moved to X, Y and the left button clicked there. KWin takes both through one
# connection: a click through a connection of its own reaches no Wayland window.
click_at() {
    case $desktop in
    kwin) "$fake_input" move "$1" "$2" sleep 50 click ;;
    gnome)
        gnome_input "pointer.notify_absolute_motion(now(), $1, $2)"
        sleep 0.05
        gnome_input 'pointer.notify_button(now(), C.BUTTON_PRIMARY, C.ButtonState.PRESSED)'
        sleep 0.02
        gnome_input 'pointer.notify_button(now(), C.BUTTON_PRIMARY, C.ButtonState.RELEASED)'
        ;;
    esac
    sleep 0.1
}
# Each key as "KEY" or "MODIFIER+KEY": the modifier held around the key.
keys() {
    local chord codes code steps js
    for chord in "$@"; do
        codes=()
        IFS=+ read -ra parts <<<"$chord"
        for part in "${parts[@]}"; do codes+=("$(key_code "$part")"); done
        case $desktop in
        kwin)
            steps=()
            for code in "${codes[@]::${#codes[@]}-1}"; do steps+=(press "$code"); done
            steps+=(key "${codes[-1]}")
            for code in "${codes[@]::${#codes[@]}-1}"; do steps+=(release "$code"); done
            "$fake_input" "${steps[@]}"
            ;;
        gnome)
            js=""
            for code in "${codes[@]}"; do js+="keys.notify_key(now(), $code, C.KeyState.PRESSED); "; done
            for ((i = ${#codes[@]} - 1; i >= 0; i--)); do
                js+="keys.notify_key(now(), ${codes[i]}, C.KeyState.RELEASED); "
            done
            gnome_input "$js"
            ;;
        esac
        sleep 0.1
    done
}
# The pointer moved to X, Y and the vertical wheel turned STEPS notches there, down where positive.
wheel_at() {
    case $desktop in
    kwin) "$fake_input" move "$1" "$2" sleep 50 wheel "$3" ;;
    gnome)
        gnome_input "pointer.notify_absolute_motion(now(), $1, $2);
            for (let n = 1; n <= $((${3#-})); ++n) pointer.notify_discrete_scroll(now(),
            C.ScrollDirection.$( (($3 > 0)) && echo DOWN || echo UP), C.ScrollSource.WHEEL)"
        ;;
    esac
}
