#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# velisca --report OUT.pdf SCRIPT plays the script without any screen and writes the run's
# report, whose text holds the profit and the service level that velisca-cli --summary prints
# for the same script (to two decimals, the thousands separated) and the best plan's profit as
# velisca-cli --best-plan prints it, the script's name and its
# lesson, on two A4 pages; arguments that are not OUT.pdf SCRIPT, a script that cannot be read or
# holds a line that is no command, and a report that cannot be written end with status 2 and
# one line on standard error.
#   check_report.sh VELISCA VELISCA_CLI
set -euo pipefail
velisca=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# No screen at all: the report must not need one. A command that does not end is stopped and
# named, so that a hang says where it was.
bounded() {
  local status=0
  timeout -k 5 45 "$@" || status=$?
  [[ $status != 124 && $status != 137 ]] || fail "did not end in 45 s: ${*: -3}"
  return "$status"
}
headless() { bounded env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$velisca" "$@"; }

script=$work/run.txt
cat >"$script" <<'SCRIPT'
# Velisca, lezione 8: Domanda variabile e due magazzini
scenario.durata=90
scenario.TipoVendite=variabili
seed 7
confirm
board.ordine_Ma=218
board.ordine_N1=14
step
board.mag_N2=B
board.ordine_Mb=218
step
auto
SCRIPT

if ! headless --report "$work/report.pdf" "$script" 2>"$work/err"; then
  fail "the report was not written: $(cat "$work/err")"
else
  text=$(pdftotext -layout "$work/report.pdf" - | tr -s ' ')
  summary=$(bounded "$cli" --summary "$script")
  # A figure as the report prints it: "11740,5" becomes "11.740,50".
  printed() { awk -v v="$1" 'BEGIN {
      sub(",", ".", v); s = sprintf("%.2f", v); neg = (substr(s, 1, 1) == "-"); if (neg) s = substr(s, 2)
      split(s, p, "."); w = p[1]; g = ""
      while (length(w) > 3) { g = "." substr(w, length(w) - 2) g; w = substr(w, 1, length(w) - 3) }
      printf "%s%s%s,%s", (neg ? "-" : ""), w, g, p[2] }'; }
  for name in Profitto livello_servizio; do
    value=$(printed "$(sed -n "s/^summary: $name=//p" <<<"$summary")")
    advisor=$(printed "$(sed -n "s/^summary: ${name}_consigliere=//p" <<<"$summary")")
    case $name in
      Profitto) label='Profitto (€)' ;;
      livello_servizio) label='Livello di servizio (%)' ;;
    esac
    grep -qF "$label $value $advisor" <<<"$text" || fail "the report has no line '$label $value $advisor'"
  done
  # The best plan of the run, as velisca-cli --best-plan plans it, in a column of its own.
  best=$(printed "$(bounded "$cli" --best-plan "$script" | sed -n 's/^summary: Profitto_migliore=//p')")
  grep -qE "^Profitto \(€\) .* $best( |\$)" <<<"$text" || fail "the report's profit has no best plan's $best"
  grep -qF "Partita: run.txt" <<<"$text" || fail "the report does not name the script"
  grep -qF "Lezione: Lezione 8: Domanda variabile e due magazzini" <<<"$text" || fail "the report does not name the lesson"
  pages=$(pdfinfo "$work/report.pdf" | sed -n 's/^Pages: *//p')
  [[ $pages == 2 ]] || fail "the report has $pages pages"
fi

# Each bad case: status 2, a message on standard error, no report.
expect_refusal() {
  local what=$1 expected=$2
  shift 2
  rm -f "$work/bad.pdf"
  local status=0
  headless "$@" 2>"$work/err" >/dev/null || status=$?
  [[ $status == 2 ]] || fail "$what: status $status, not 2"
  grep -qF -- "$expected" "$work/err" || fail "$what: standard error '$(cat "$work/err")' does not say '$expected'"
  [[ ! -e $work/bad.pdf ]] || fail "$what: a report was written"
}
printf 'confirm\nstep\nvola via\nstep\n' >"$work/wrong.txt"
expect_refusal "no script" "--report needs the report's file and the script" --report "$work/bad.pdf"
expect_refusal "a missing script" "$work/none.txt: cannot be opened: No such file or directory" \
  --report "$work/bad.pdf" "$work/none.txt"
printf 'confirm\n\0\n' >"$work/binary.txt"
expect_refusal "a script that is not text" "$work/binary.txt:2: holds a NUL character" --report "$work/bad.pdf" "$work/binary.txt"
expect_refusal "a line that is no command" "$work/wrong.txt:3:" --report "$work/bad.pdf" "$work/wrong.txt"
touch "$work/plain"
expect_refusal "a report that cannot be written" "cannot write $work/plain/bad.pdf" --report "$work/plain/bad.pdf" "$script"

# The report never replaces the script it is made of, by any name.
cp "$script" "$work/same.txt"
ln -s same.txt "$work/link.txt"
for out in "$work/same.txt" "$work/link.txt" "$work/./same.txt"; do
  status=0
  headless --report "$out" "$work/same.txt" 2>"$work/err" >/dev/null || status=$?
  [[ $status == 2 ]] || fail "a report over its script ($out): status $status, not 2"
  grep -qF "is the script $work/same.txt" "$work/err" || fail "a report over its script: '$(cat "$work/err")'"
  cmp -s "$script" "$work/same.txt" || fail "a report over its script ($out) replaced it"
done

# A device or a pipe is written, never replaced.
headless --report /dev/null "$script" 2>"$work/err" || fail "a report to /dev/null: $(cat "$work/err")"
[[ -c /dev/null ]] || fail "/dev/null is no longer a device"
if [[ -e /dev/full ]]; then
  expect_refusal "a report to /dev/full" "cannot write /dev/full: No space left on device" --report /dev/full "$script"
  [[ -c /dev/full ]] || fail "/dev/full is no longer a device"
fi
mkfifo "$work/pipe"
timeout 60 cat "$work/pipe" >"$work/from-pipe.pdf" &
headless --report "$work/pipe" "$script" 2>"$work/err" || fail "a report into a pipe: $(cat "$work/err")"
wait || fail "nothing came out of the pipe"
[[ -p $work/pipe ]] || fail "the pipe is no longer a pipe"
head -c 5 "$work/from-pipe.pdf" | grep -q '%PDF-' || fail "the pipe did not carry the report"

# A recorded game that is not whole says so on the report.
record=$work/partita.txt
{ echo '# Velisca: partita registrata'; cat "$script"; } >"$record"
headless --report "$work/cut.pdf" "$record" 2>"$work/err" || fail "the report of a cut record: $(cat "$work/err")"
pdftotext "$work/cut.pdf" - | grep -q 'Partita registrata: incompleta' || fail "the report does not say 'incompleta'"

# A game without end stops at the day book's limit, without a report.
printf 'scenario.durata=2147483647\nconfirm\nauto\n' >"$work/endless.txt"
expect_refusal "a game without end" "endless.txt:3: plays past 1000000 days" --report "$work/bad.pdf" "$work/endless.txt"

exit $((failures > 0))
