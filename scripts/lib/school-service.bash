# The local school service of scripts/run, on a run folder that holds its data ("school/"), its log
# ("school.log"), the ports it keeps ("school.ports") and the settings the application gets
# ("config.json"). Sourced; the caller defines fail().
#
# The service picks its own free port (--port 0) and prints it, so no other program can take the
# port between choosing and binding it. The demo messages of a new data folder link to pages of the
# service at the port it first listens on, so that port, and the camera cloud's, are kept while the
# data folder lives and asked for again on every later run. When another program holds one, the
# service takes free ports and those links do not open.

server_pid=""
port=""
cloud_port=""

# Writes $1 to $2 with the service's four URLs pointed at 127.0.0.1:$3, and the camera cloud's
# ("camera_cloud"."url") at 127.0.0.1:$4 when the service runs one. The settings file keeps one key
# a line, which is what makes a line-by-line rewrite enough. The service reads only the URLs' paths
# and the cloud's port, so it and the application share one file.
write_run_settings() {
  local line rewritten=0
  local url='^([[:space:]]*"(api_base_url|image_base_url|endpoint|relay_url)"[[:space:]]*:[[:space:]]*")https?://[^/"]*(.*)$'
  local cloud_url='^([[:space:]]*"url"[[:space:]]*:[[:space:]]*")https?://[^/"]*(.*)$'
  while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line =~ $url ]]; then
      line="${BASH_REMATCH[1]}http://127.0.0.1:$3${BASH_REMATCH[3]}"
      rewritten=$((rewritten + 1))
    elif [[ -n $4 && $line =~ $cloud_url ]]; then
      line="${BASH_REMATCH[1]}http://127.0.0.1:$4${BASH_REMATCH[2]}"
    fi
    printf '%s\n' "$line"
  done <"$1" >"$2.new"
  ((rewritten == 4)) || fail "$1 must name \"api_base_url\", \"image_base_url\", \"object_store\".\"endpoint\" and \"messaging\".\"relay_url\" as http URLs, one a line"
  mv "$2.new" "$2"
}

# True once the service answers an HTTP request on port $1; a subshell, so that a refused
# connection ends only the probe.
answers() (
  status=""
  exec 3<>"/dev/tcp/127.0.0.1/$1" || return 1
  printf 'GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
  IFS= read -r -t 2 status <&3 || true
  exec 3<&-
  [[ $status == HTTP/* ]]
)

stop_school() {
  [[ -n $server_pid ]] || return 0
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

# Starts the program $1 with the settings $2 on the run folder $3, on port $4 (0: a free one) and the
# camera cloud on $5 (empty: as the settings say, or a free one with port 0); true once it listens.
# Waits at most $school_start_seconds (10 by default) for a new data folder to be seeded.
launch_school() {
  local run=$3
  if (($4)); then write_run_settings "$2" "$run/config.json" "$4" "$5"; else cp "$2" "$run/config.json"; fi
  : >"$run/school.log"
  "$1" --config "$run/config.json" --data "$run/school" --port "$4" --demo-messages >"$run/school.log" 2>&1 &
  server_pid=$!
  port=""
  local tries=$((${school_start_seconds:-10} * 10))
  for ((try = 0; try < tries; try++)); do
    if [[ $(<"$run/school.log") =~ listening\ on\ 127\.0\.0\.1:([0-9]+) ]]; then
      port=${BASH_REMATCH[1]}
      return 0
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_school
  return 1
}

# Starts the program $1 with the settings template $2 on the run folder $3 at the ports the data
# folder's first run listened on, or at free ones; sets server_pid, port and cloud_port and writes
# $3/config.json pointed at them.
start_school() {
  local run=$3 kept=$3/school.ports kept_port=0 kept_cloud_port=""
  [[ -e $run/school ]] || rm -f "$kept"
  if [[ -r $kept ]]; then
    read -r kept_port kept_cloud_port <"$kept" || true
    if [[ ! $kept_port =~ ^[1-9][0-9]*$ || ! $kept_cloud_port =~ ^([1-9][0-9]*)?$ ]]; then
      kept_port=0
      kept_cloud_port=""
    fi
  fi
  if ! launch_school "$1" "$2" "$run" "$kept_port" "$kept_cloud_port"; then
    if ((kept_port)) && grep -q "cannot listen" "$run/school.log"; then
      echo "run: 127.0.0.1:$kept_port${kept_cloud_port:+ or :$kept_cloud_port} is taken, so the links of the demo messages will not open (delete $run/school for new ones)" >&2
      launch_school "$1" "$2" "$run" 0 ""
    fi
    [[ -n $port ]] || {
      cat "$run/school.log" >&2
      fail "the school service did not start (its log: $run/school.log)"
    }
  fi
  local answered=0
  for _ in $(seq 50); do
    if answers "$port" 2>/dev/null; then
      answered=1
      break
    fi
    sleep 0.1
  done
  ((answered)) || fail "the school service on 127.0.0.1:$port does not answer (its log: $run/school.log)"
  cloud_port=""
  if [[ $(<"$run/school.log") =~ camera\ cloud\ on\ 127\.0\.0\.1:([0-9]+) ]]; then cloud_port=${BASH_REMATCH[1]}; fi
  write_run_settings "$2" "$run/config.json" "$port" "$cloud_port"
  [[ -e $kept ]] || printf '%s %s\n' "$port" "$cloud_port" >"$kept"
}
