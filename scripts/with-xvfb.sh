# Sourced by the scripts: gives the tests an X display of their own when none is set.
if [ -z "${PQ207_TEST_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  for n in $(seq 207 230); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
    PQ207_XVFB_PID=$!
    trap 'kill $PQ207_XVFB_PID 2>/dev/null || true' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export PQ207_TEST_DISPLAY=":$n"
    break
  done
fi
