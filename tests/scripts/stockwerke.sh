#!/usr/bin/env bash
# Checks the floors of the code:  bash stockwerke.sh <source folder>
#
# The ground floors data/, common/, controls/ and output/ include nothing of
# the subsystems above them (tours/, addresses/, resources/, statistics/,
# admin/, app/), and no include circle runs through them. A unit is a header with its source file
# (controls/Ribbon.h and controls/Ribbon.cpp are the unit controls/Ribbon), so
# a circle is one between units: A.cpp including B.h while B.cpp includes A.h
# ties A and B together as much as two headers would. Circles among the units
# of the floors above (windows that open each other) are allowed.
#
# Prints each include that reaches up (file, line, target) and each circle
# (one shortest path round it and all units tied into it), and ends with
# status 1 when it found any; status 0 and one line when the floors are clean.
set -euo pipefail

src=$(cd "$1" && pwd -P)
cd "$src"
files=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort)
[ -n "$files" ] || { echo "stockwerke.sh: keine Quelldateien in $src" >&2; exit 2; }

# First input: the list of files (so that units without includes are known too);
# then the files themselves, whose lines '#include "folder/Name.h"' are the edges.
printf '%s\n' "$files" | LC_ALL=C awk '
  function unit(path) { sub(/\.[^.\/]*$/, "", path); return path }
  function folder(u) { sub(/\/.*/, "", u); return u }
  function floor(u) { return folder(u) ~ /^(data|common|controls|output)$/ }
  function upper(u) { return folder(u) ~ /^(tours|addresses|resources|statistics|admin|app)$/ }

  # Units reachable from "from" along the includes (dir "vor") or against them
  # ("rueck"); "weg" keeps for each reached unit the unit it was reached from.
  function reach(from, dir, seen, weg,    queue, head, tail, cur, next_, n, i, list) {
    head = 1; tail = 0
    n = split(dir == "vor" ? succ[from] : pred[from], list, " ")
    for (i = 1; i <= n; i++) if (!(list[i] in seen)) { seen[list[i]] = 1; weg[list[i]] = from; queue[++tail] = list[i] }
    while (head <= tail) {
      cur = queue[head++]
      n = split(dir == "vor" ? succ[cur] : pred[cur], list, " ")
      for (i = 1; i <= n; i++) {
        next_ = list[i]
        if (!(next_ in seen)) { seen[next_] = 1; weg[next_] = cur; queue[++tail] = next_ }
      }
    }
  }

  NR == FNR { u = unit($0); if (!(u in known)) { known[u] = 1; order[++units] = u }; next }

  /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    to = unit(target); from = unit(FILENAME)
    if (!(to in known) || to == from) next
    if (floor(from) && upper(to)) {
      print "Griff nach oben: " FILENAME ":" FNR " bindet " target " ein"
      up++
    }
    if (!((from, to) in edge)) {
      edge[from, to] = 1; edges++
      succ[from] = succ[from] " " to
      pred[to] = pred[to] " " from
    }
  }

  END {
    for (k = 1; k <= units; k++) {
      u = order[k]
      if (!floor(u) || (u in reported)) continue
      delete vor; delete rueck; delete weg; delete ungenutzt
      reach(u, "vor", vor, weg)
      if (!(u in vor)) continue
      reach(u, "rueck", rueck, ungenutzt)
      # The circle: the units that u reaches and that reach u.
      members = ""; count = 0
      for (j = 1; j <= units; j++) {
        v = order[j]
        if ((v in vor) && (v in rueck)) { members = members " " v; count++; reported[v] = 1 }
      }
      # One shortest way round, read backwards from u along the breadth-first tree.
      path = u; v = weg[u]
      while (v != u) { path = v " → " path; v = weg[v] }
      print "Kreis: " u " → " path
      print "  " count " Einheiten im Kreis:" members
      circles++
    }
    if (up + circles > 0) {
      print (up + 0) " Griffe nach oben, " (circles + 0) " Kreise durch die Stockwerke data, common, controls, output"
      exit 1
    }
    print "Stockwerke in Ordnung: " units " Einheiten, " (edges + 0) " Einbindungen"
  }
' - $files
