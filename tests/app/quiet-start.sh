#!/usr/bin/env bash
# A fresh start and a few levels of play print no warning or error, and the log flags do what
# they say: --verbose adds the info lines, --quiet keeps even errors off the terminal (the log
# file has them), and a configured address that fails still writes the two failure lines.
#
#   quiet-start.sh GAME
set -u
game=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hf-quiet-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export ALSOFT_DRIVERS=null
# An address nothing listens on: the fetch fails at once.
refused="http://127.0.0.1:1/config"

# name | flags | the output must hold (regex, empty: nothing) | the output must not hold
cases=(
  "fresh start|--headless --frames 600||^(warning|error):"
  "autoplay 5|--headless --autoplay 5|\"levels\"|^(warning|error):"
  "verbose|--headless --frames 60 --verbose|no address is configured|^(warning|error):"
  "failing address|--headless --frames 120 --remote-config $refused|^error: UPDATE FAILDED\$|"
  "failing address, quiet|--headless --frames 120 --quiet --remote-config $refused||UPDATE FAILDED|response.status"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name flags want unwanted <<<"$c"
  n=$((n + 1))
  data=$scratch/data-$n
  # shellcheck disable=SC2086
  "$game" $flags --seed 5 --data-dir "$data" >"$scratch/out-$n" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc: $(tail -5 "$scratch/out-$n")"
  if [ -n "$want" ] && ! grep -Eq -- "$want" "$scratch/out-$n"; then
    fail "$name: no line matching '$want' in: $(head -20 "$scratch/out-$n")"
  fi
  if [ -n "$unwanted" ] && grep -Eq -- "$unwanted" "$scratch/out-$n"; then
    fail "$name: printed $(grep -E -- "$unwanted" "$scratch/out-$n" | head -5)"
  fi
done

# The terminal of a plain start stays empty but for what the run reports on stdout.
"$game" --headless --frames 300 --data-dir "$scratch/data-plain" 2>"$scratch/plain.err" >/dev/null
[ -s "$scratch/plain.err" ] && fail "a plain start printed on stderr: $(head -5 "$scratch/plain.err")"
# The failure lines spelled as they are, and the quiet run's log file still has them.
grep -q "^error: response.statusFailed$" "$scratch/out-4" || fail "no 'response.statusFailed' line"
grep -q "UPDATE FAILDED" "$scratch/data-5/houseflip.log" || fail "--quiet kept the failure out of the log file"
# The no-address line is written once, to the log file, even without --verbose.
[ "$(grep -c "no address is configured" "$scratch/data-1/houseflip.log")" = 1 ] ||
  fail "the no-address line is not in the log file once"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "quiet start: $n runs checked"
