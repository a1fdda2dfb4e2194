#!/usr/bin/env bash
# scripts/run starts the school service on its data folder's first ports again, so the links of the
# demo messages sent on that first run keep opening; when another program holds them, it takes free
# ones and says so.
#
#   run-keeps-ports.sh POMARU_SCHOOL CONFIG    (POMARU_SCHOOL_TEMPLATES names the seeded templates)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/school-service.bash"
program=$1
config=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$(mktemp -d)
held_pid=""
clean_up() {
  stop_school
  if [[ -n $held_pid ]]; then
    server_pid=$held_pid
    stop_school
  fi
  rm -rf "$scratch"
}
trap clean_up EXIT

# A copied folder starts quickly; the sanitizer build needs longer than a person's run does.
school_start_seconds=60
umask 077
run=$scratch/run
mkdir "$run"
cp -a "${POMARU_SCHOOL_TEMPLATES:?names no folder of seeded templates}/walks--demo-messages" "$run/school"

start_school "$program" "$config" "$run"
first_port=$port
first_cloud_port=$cloud_port
[[ $(<"$run/school.ports") == "$first_port $first_cloud_port" ]] || fail "school.ports holds $(<"$run/school.ports")"
grep -q "\"relay_url\": \"http://127.0.0.1:$first_port/im\"" "$run/config.json" || fail "config.json names another port"
stop_school
# The demo messages went out on the first run, naming its port.
grep -aqs "http://127.0.0.1:$first_port/" "$run/school"/relay.sqlite* || fail "no demo link names 127.0.0.1:$first_port"

start_school "$program" "$config" "$run"
[[ $port == "$first_port" && $cloud_port == "$first_cloud_port" ]] ||
  fail "a later run listens on $port and $cloud_port, not $first_port and $first_cloud_port"
stop_school

cp -a "$run" "$scratch/copy"
start_school "$program" "$config" "$run"
held_pid=$server_pid
server_pid=""
start_school "$program" "$config" "$scratch/copy" 2>"$scratch/copy-errors"
[[ $port != "$first_port" ]] || fail "two services on $first_port"
grep -q "127.0.0.1:$first_port or :$first_cloud_port is taken" "$scratch/copy-errors" || fail "no word of the taken port"
[[ $(<"$scratch/copy/school.ports") == "$first_port $first_cloud_port" ]] || fail "the copy forgot its first ports"
grep -q "\"relay_url\": \"http://127.0.0.1:$port/im\"" "$scratch/copy/config.json" || fail "the copy's config.json names another port"

echo "run keeps its ports: ok"
