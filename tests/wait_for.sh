# Waiting with a time limit, for the checks on a real window system; sourced. The script that
# sources it defines fail, which ends it with a message (private_desktop.sh does).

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
