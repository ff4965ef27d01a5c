#!/usr/bin/env bash
# The floor check (stockwerke.sh) on small source trees: a clean tree, whose
# only circle lies among the units above the floors, passes; the same tree
# with an include that reaches up, or with a circle through the floors, fails
# and names it.
#   bash tst_stockwerke.sh
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
fixtures="$here/stockwerke"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# name | overlay folder (empty: the clean tree alone) | expected status | expected lines...
check_case() {
  local name=$1 overlay=$2 expected=$3 tree="$work/$1" out status line
  shift 3
  rm -rf "$tree"
  cp -R "$fixtures/sauber" "$tree"
  [ -z "$overlay" ] || cp -R "$fixtures/$overlay/." "$tree"
  out=$(bash "$here/stockwerke.sh" "$tree" 2>&1)
  status=$?
  [ "$status" = "$expected" ] || fail "$name: Status $status statt $expected:"$'\n'"$out"
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$out" || fail "$name: Zeile fehlt: $line"$'\n'"$out"
  done
}

check_case "sauber" "" 0 \
  "Stockwerke in Ordnung: 6 Einheiten, 7 Einbindungen"

check_case "Griff nach oben" hochgriff 1 \
  "Griff nach oben: controls/Leiste.cpp:3 bindet app/Info.h ein" \
  "1 Griffe nach oben, 0 Kreise durch die Stockwerke data, common, controls, output"

check_case "Kreis" kreis 1 \
  "Kreis: common/Zeit → data/Tabelle → data/Abfrage → common/Zeit" \
  "  3 Einheiten im Kreis: common/Zeit data/Abfrage data/Tabelle" \
  "0 Griffe nach oben, 1 Kreise durch die Stockwerke data, common, controls, output"

[ "$failures" -eq 0 ] && echo "PASS: Stockwerkprüfung" || exit 1
