#!/usr/bin/env bash
# Runs a test program under Wine on the X server named by an environment variable, read when
# the test runs (Wine takes its display when the process starts):
# `run_on_display.sh VARIABLE BITS PROGRAM.exe [ARGS...]`. BITS is the desktop's colour depth
# the program must find there. Exits 77 (a skip) when the variable is unset.
set -euo pipefail
variable=${1:?usage: run_on_display.sh VARIABLE BITS PROGRAM [ARGS...]}
bits=${2:?usage: run_on_display.sh VARIABLE BITS PROGRAM [ARGS...]}
shift 2
if [ -z "${!variable:-}" ]; then
  echo "$variable is not set: run under scripts/with-xvfb.sh (scripts/test windows does)" >&2
  exit 77
fi
export DISPLAY=${!variable}
export PQ207_SCREEN_BITS=$bits
exec "$(dirname "$0")/../../../scripts/wine-run" "$@"
