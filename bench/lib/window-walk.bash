# Drives the application's window at scale 1 as a person would, with xdotool: finds the window,
# taps points of it and logs in the demo parent from the guide of a new home folder. Sourced; the
# caller defines fail().

# Points of the window at scale 1: the guide's button and the login form.
guide=(187 566)
phone_field=(200 277)
password_field=(200 336)
login_button=(187 401)
demo_parent=13800000001
demo_password=123456
login_settle_seconds=6

window=""

# Waits for the window of process $1 (at most ten seconds) and sets $window to it.
find_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$1" --classname pomaru 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && return 0
    sleep 0.1
  done
  fail "process $1 opened no window"
}

tap() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 1
}

# From the guide of a new home folder $1, logs in the demo parent and waits for the tab shell.
log_in_demo_parent() {
  tap "${guide[@]}"
  tap "${phone_field[@]}"
  xdotool type --delay 30 "$demo_parent"
  tap "${password_field[@]}"
  xdotool type --delay 30 "$demo_password"
  tap "${login_button[@]}"
  sleep "$login_settle_seconds"
  grep -q "登录成功" "$1/Documents/MrNSLog.txt" 2>/dev/null || fail "the demo parent did not log in"
}
