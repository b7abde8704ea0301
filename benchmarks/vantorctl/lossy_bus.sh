#!/usr/bin/env bash
# vantorctl on a bus that loses a share of the frames both ways: how often dict
# of the standalone module reads every entry, and how long dict, log and sdlog
# take with the default options. Run by hand:
#   benchmarks/vantorctl/lossy_bus.sh [BUILD_DIR] [RUNS] [LOSS]
set -uo pipefail
build=${1:-build/default}
runs=${2:-20}
loss=${3:-0.05}
sim=$build/tools/vehiclesim/vantor-sim
ctl=$build/tools/vantorctl/vantorctl
work=$(mktemp -d)
trap 'kill $standalone $system 2>/dev/null; rm -rf "$work"' EXIT
# The service commands go through the program's settings: keep them out of the real home.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
start() { # scenario port seed -> pid of a simulator that is ready
    "$sim" --scenario "$1" --port "$2" --loss "$loss" --seed "$3" --quiet --no-stdin > "$work/sim-$1" 2>&1 &
    local pid=$!
    for _ in $(seq 100); do grep -q 'vantor-sim: ready' "$work/sim-$1" && break; sleep 0.1; done
    echo $pid
}
seconds() { python3 -c "import sys; print(f'{float(sys.argv[1]):.1f}')" "$1"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

p1=$(free_port); standalone=$(start standalone "$p1" 7)
p2=$(free_port); system=$(start system "$p2" 7)

complete=0
: > "$work/dict-times"
for i in $(seq "$runs"); do
    t0=$(date +%s.%N)
    "$ctl" dict 5 --json --bus-server "tcp://127.0.0.1:$p1" > "$work/out" 2> "$work/err"
    rc=$?
    echo "$(date +%s.%N) - $t0" | bc >> "$work/dict-times"
    [ $rc -eq 0 ] && ! grep -q '"error"' "$work/out" && complete=$((complete + 1))
    echo "dict run $i: exit $rc, $(grep -c '"value"' "$work/out") values; $(tail -1 "$work/err")"
done
echo "dict 5 at loss $loss: every entry read in $complete of $runs runs; median $(seconds "$(median < "$work/dict-times")") s"

for command in "log 5:$p1" "sdlog:$p2"; do
    args=${command%%:*}
    port=${command##*:}
    : > "$work/times"
    ok=0
    for i in 1 2 3; do
        t0=$(date +%s.%N)
        # shellcheck disable=SC2086
        "$ctl" $args --bus-server "tcp://127.0.0.1:$port" > /dev/null 2> "$work/err" && ok=$((ok + 1))
        echo "$(date +%s.%N) - $t0" | bc >> "$work/times"
    done
    echo "$args at loss $loss: $ok of 3 runs complete with the default time-outs; median $(seconds "$(median < "$work/times")") s"
done
