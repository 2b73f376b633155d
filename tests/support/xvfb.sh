#!/usr/bin/env bash
# Starts and stops the virtual X server that the window tests draw into, so
# the suite needs no display of its own.
#
#   xvfb.sh start STATE_DIR   start Xvfb on a free display; write its name
#                             (":N") to STATE_DIR/xvfb-display
#   xvfb.sh stop STATE_DIR    stop the server started by "start"
#
# When Xvfb is not installed, "start" writes "unavailable: <reason>" instead
# and succeeds, so the window tests skip with that reason; under CI=true it
# fails, and so do the window tests. When it is installed but does not come
# up, "start" fails. The server also goes away on its own once the process
# that ran "start" (ctest) has ended, so an interrupted run leaves nothing
# behind.
set -u

command=${1:-}
state_dir=${2:-}
if [ -z "$command" ] || [ -z "$state_dir" ]; then
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
fi
mkdir -p "$state_dir"
display_file=$state_dir/xvfb-display
pid_file=$state_dir/xvfb.pid
watcher_file=$state_dir/xvfb-watcher.pid
number_file=$state_dir/xvfb-number
log_file=$state_dir/xvfb.log

# Stops the process whose id is in file $1, if it is still running.
stop_from() {
  local file=$1
  [ -f "$file" ] || return 0
  local pid
  pid=$(cat "$file")
  rm -f "$file"
  case $pid in '' | *[!0-9]*) return 0 ;; esac
  kill "$pid" 2>/dev/null || true
}

stop_server() {
  stop_from "$watcher_file"
  stop_from "$pid_file"
  rm -f "$display_file" "$number_file"
}

case $command in
stop)
  stop_server
  exit 0
  ;;
start)
  stop_server # a server left by an earlier run that was not stopped
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "unavailable: Xvfb is not installed (Debian package xvfb)" >"$display_file"
    # Under CI the window tests may not be skipped: they fail, and so does this.
    if [ "${CI:-}" = true ]; then
      echo "Xvfb is not installed, and CI=true: the window tests will fail" >&2
      exit 1
    fi
    echo "Xvfb is not installed: the window tests will be skipped"
    exit 0
  fi
  : >"$number_file"
  # -displayfd: Xvfb picks a free display number itself and writes it once
  # it accepts connections.
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset \
    3>"$number_file" </dev/null >"$log_file" 2>&1 &
  server=$!
  echo "$server" >"$pid_file"
  for _ in $(seq 1 200); do
    if [ -s "$number_file" ] || ! kill -0 "$server" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  number=$(tr -dc '0-9' <"$number_file")
  if [ -z "$number" ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start; its output:" >&2
    cat "$log_file" >&2
    stop_server
    echo "unavailable: Xvfb did not start (see $log_file)" >"$display_file"
    exit 1
  fi
  echo ":$number" >"$display_file"
  # Stop the server when the program that started it ends.
  owner=$PPID
  (
    while kill -0 "$owner" 2>/dev/null && kill -0 "$server" 2>/dev/null; do
      sleep 1
    done
    kill "$server" 2>/dev/null
  ) </dev/null >/dev/null 2>&1 &
  echo $! >"$watcher_file"
  echo "Xvfb started on display :$number"
  exit 0
  ;;
*)
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
  ;;
esac
