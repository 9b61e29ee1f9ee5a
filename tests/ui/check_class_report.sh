#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# velisca --class-report OUT.pdf FILE... replays a class's games without any screen and writes
# the class report, whose text holds every file's name, the profit, the best possible profit and
# the share of it that velisca-cli --class gives it, and the chart's line of the best possible; arguments without OUT.pdf and a game, and a report that cannot be written, end with
# status 2 and one line on standard error.
#   check_class_report.sh VELISCA VELISCA_CLI
set -euo pipefail
velisca=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$velisca" "$@"; }

printf 'scenario.durata=40\nconfirm\nboard.ordine_Ma=200\nstep\nauto\n' >"$work/anna-rossi.txt"
printf 'scenario.durata=40\nconfirm\nstep\nstep\n' >"$work/bruno-bianchi.txt"
printf 'scenario.durata=40\nscenario.Pos_N1=90\nconfirm\nauto\n' >"$work/carla-verdi.txt"
printf 'compiti per domani\n' >"$work/appunti.txt"
games=("$work"/anna-rossi.txt "$work"/bruno-bianchi.txt "$work"/carla-verdi.txt "$work"/appunti.txt)

if ! headless --class-report "$work/classe.pdf" "${games[@]}" 2>"$work/err"; then
  fail "the class report was not written: $(cat "$work/err")"
else
  text=$(pdftotext -layout "$work/classe.pdf" - | tr -s ' ')
  table=$("$cli" --class "${games[@]}" || true)
  for game in "${games[@]}"; do
    name=$(basename "$game")
    grep -qF "$name" <<<"$text" || fail "the report does not name $name"
    row=$(grep -F "$game;" <<<"$table" || true)
    profit=$(cut -d';' -f4 <<<"$row")
    [[ -z "$profit" ]] || grep -qF "$profit" <<<"$text" || fail "the report lacks $name's profit $profit"
    # The best possible on the game's demand and the share of it reached, as velisca-cli gives them.
    best=$(cut -d';' -f7 <<<"$row")
    share=$(cut -d';' -f8 <<<"$row")
    [[ -z "$profit" || -n "$best" ]] || fail "velisca-cli --class gives $name no best possible profit"
    [[ -z "$best" ]] || grep -qF "$best" <<<"$text" || fail "the report lacks $name's best possible profit $best"
    [[ -z "$share" ]] || grep -qF " $share " <<<"$text " || fail "the report lacks $name's share of the best $share"
  done
  grep -qF "Il meglio possibile" <<<"$text" || fail "the report's chart has no line of the best possible"
  grep -qF "non è un comando" <<<"$text" || fail "the report does not say why appunti.txt is no game"
fi

for args in "--class-report" "--class-report $work/only.pdf"; do
  # shellcheck disable=SC2086
  if headless $args 2>"$work/err"; then fail "velisca $args succeeded"; fi
  [[ $(wc -l <"$work/err") -ge 1 ]] || fail "velisca $args said nothing"
done
if headless --class-report "$work/no/such/folder/classe.pdf" "${games[0]}" 2>"$work/err"; then
  fail "a report into a missing folder succeeded"
fi
grep -q "cannot write" "$work/err" || fail "a report that cannot be written is not named: $(cat "$work/err")"

exit $(( failures > 0 ))
