# shellcheck shell=bash
# Sourced by the scripts: gives the tests X displays of their own, one per depth the X11 screen
# tests need (PQ207_TEST_DISPLAY at depth 24, PQ207_TEST_DISPLAY16, PQ207_TEST_DISPLAY8), unless
# they are set already. Every server started here is stopped when the shell exits.
PQ207_XVFB_PIDS=()
pq207_stop_xvfb() {
  local pid
  for pid in "${PQ207_XVFB_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap pq207_stop_xvfb EXIT

# pq207_start_xvfb VARIABLE DEPTH: starts a server on a free display and exports its name.
pq207_start_xvfb() {
  local variable=$1 depth=$2 number_file
  [ -z "${!variable:-}" ] && command -v Xvfb >/dev/null 2>&1 || return 0
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "640x480x$depth" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  PQ207_XVFB_PIDS+=($!)
  # The server writes its display number once it accepts clients.
  for _ in $(seq 50); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] && export "$variable=:$(head -n 1 "$number_file")"
  rm -f "$number_file"
}

pq207_start_xvfb PQ207_TEST_DISPLAY 24
pq207_start_xvfb PQ207_TEST_DISPLAY16 16
pq207_start_xvfb PQ207_TEST_DISPLAY8 8
