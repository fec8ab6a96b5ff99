#!/usr/bin/env bash
# `make run`, then Ctrl-C once the game has signed in and synced: its quit must
# reach a server that still answers and leave no record unsent.
# tests/run/ctrl_c_quit.sh SOURCE BUILD
set -u
source=$1 build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# A port below the kernel's range for outgoing connections (32768 and up), so
# no client of another test holds it. A server of another test may still take
# the port between the check and the listen: then the run starts again on
# another port.
start() {
  for try in $(seq 20); do
    address=127.0.0.1:$(shuf -i 20000-32767 -n 1)
    curl -s -o /dev/null --max-time 1 "http://$address/" || break
  done
  # A session of its own, as the terminal's foreground job is: Ctrl-C signals
  # that whole group (the script and the game; the server has its own session).
  setsid "$source/scripts/run" "$build" "$address" "$root" --headless >"$root/out" 2>&1 &
  job=$!
}

signed_in=no
for attempt in $(seq 5); do
  rm -rf "$root"/*
  start
  for try in $(seq 600); do
    if grep -q "Synced .* records with the game server" "$root/out"; then signed_in=yes; break; fi
    kill -0 $job 2>/dev/null || break
    sleep 0.1
  done
  [ $signed_in = yes ] && break
  kill -KILL -- -$job 2>/dev/null
  wait $job 2>/dev/null
  grep -q "address already in use" "$root/out" || break
done
if [ $signed_in = no ]; then
  echo "the game never synced with its server:"; cat "$root/out"; exit 1
fi
sleep 1  # a few frames of play
kill -INT -- -$job
for try in $(seq 200); do
  kill -0 $job 2>/dev/null || break
  sleep 0.1
done
if kill -0 $job 2>/dev/null; then
  kill -KILL -- -$job 2>/dev/null
  echo "the game was still running 20 s after Ctrl-C:"; cat "$root/out"; exit 1
fi
wait $job

status=0
grep -q "The quit sent every record to the game server." "$root/out" || { echo "the quit left records unsent"; status=1; }
if grep -q "Couldn't connect\|could not send" "$root/out"; then echo "the quit's push failed"; status=1; fi
if curl -s -o /dev/null --max-time 1 "http://$address/readiness"; then echo "the server still answers after the game ended"; status=1; fi
[ $status = 0 ] || cat "$root/out"
exit $status
