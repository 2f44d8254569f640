# Waiting with a time limit, for the checks on a real window system; sourced. The script that
# sources it defines fail, which ends it with a message, and note, which tells a step's result.

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Runs a command until it succeeds, every 50 ms, for at most the given seconds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local end=$(($(now_ms) + seconds * 1000))
    until "$@" >/dev/null 2>&1; do
        (($(now_ms) < end)) || fail "$what: not within $seconds s"
        sleep 0.05
    done
}

# Stops a process and, first, every process it started; what has not ended within 2 s is killed.
ended() { [[ $(ps -o stat= -p "$1" 2>/dev/null) != [^Z]* ]]; }
stop_tree() {
    local child
    for child in $(pgrep -P "$1"); do stop_tree "$child"; done
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 40); do ended "$1" && return 0; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null
}

# Waits at most 5 s for the program $app to end, and checks that WHAT ended it with status 0.
check_ends() {
    local what=$1 status
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "$what did not end the program within 5 s"
    wait "$app"
    status=$?
    ((status == 0)) || fail "$what ended the program with status $status"
    note "$what ended the program with status 0"
}

# The last LINES lines of each log in $work that is not empty, for a failure's message.
print_logs() {
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}:" >&2; tail -n "$1" "$log" >&2; }
    done
}
