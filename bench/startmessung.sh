#!/usr/bin/env bash
# Start-up benchmark: time from process start to the main window's show event
# and to the end of its first activation, and peak memory, on SQLite and on
# MariaDB over loopback, each with the demo database and with the large one
# (200,000 tours, 100,000 addresses, 1,000,000 history rows, 2,000 guides,
# 20,000 room bookings), against the floor: an empty Qt program opening the
# same windows, measured in the same rounds.
#
#   bench/startmessung.sh [--behalten] [--laeufe N] [--ordner DIR] [--port P] [--nur sqlite|mysql]
#
#   --behalten  reuse the databases of an earlier run (the large ones take
#               about a minute each to make); without it they are made afresh
#   --laeufe    measured runs per database (default 5)
#   --ordner    work folder for databases, program folders and the MariaDB
#               data folder (default build/startmessung)
#   --port      port of the private MariaDB server on 127.0.0.1 (default 33420)
#   --nur       measure one engine only
#
# Exit code 0 when every target is met, 3 when one is missed, 1 on errors.
set -euo pipefail

ZIEL_VERHAELTNIS=1.2
ZIEL_SPEICHER_MB=150

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
behalten=0
laeufe=5
ordner="$BUILD/startmessung"
port=33420
motoren=(sqlite mysql)

die() { echo "startmessung.sh: $*" >&2; exit 1; }

while [ $# -gt 0 ]; do
  case "$1" in
    --behalten) behalten=1 ;;
    --laeufe) [ $# -ge 2 ] || die "--laeufe braucht eine Zahl"; laeufe=$2; shift ;;
    --ordner) [ $# -ge 2 ] || die "--ordner braucht einen Ordner"; ordner=$2; shift ;;
    --port) [ $# -ge 2 ] || die "--port braucht eine Zahl"; port=$2; shift ;;
    --nur)
      [ $# -ge 2 ] || die "--nur braucht sqlite oder mysql"
      case "$2" in sqlite | mysql) motoren=("$2") ;; *) die "--nur: sqlite oder mysql, nicht '$2'" ;; esac
      shift ;;
    -h | --help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) die "unbekannte Angabe '$1' (siehe --help)" ;;
  esac
  shift
done
[[ "$laeufe" =~ ^[1-9][0-9]*$ ]] || die "--laeufe braucht eine Zahl ab 1, nicht '$laeufe'"

mkdir -p "$ordner"
ordner=$(cd "$ordner" && pwd)
daten="$ordner/daten"
dbdir="$ordner/mariadb"
mkdir -p "$daten"

echo "== Bauen"
[ -f "$BUILD/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD" -G Ninja >/dev/null
ninja -C "$BUILD" velmor-setup velmor-startmessung >/dev/null
setup="$BUILD/src/velmor-setup"
messung="$BUILD/bench/velmor-startmessung"
login=$(id -un)

# Makes one SQLite database; written under another name first, so that a
# file of that name is always complete.
sqlite_anlegen() {  # name, extra options
  local datei="$daten/$1.sqlite"; shift
  if [ "$behalten" = 1 ] && [ -f "$datei" ]; then
    echo "   $datei wird weiter benutzt"
    return
  fi
  rm -f "$datei.neu"
  "$setup" --engine sqlite --database "$datei.neu" --schema --demo --login "$login" "$@" | sed 's/^/   /'
  mv -f "$datei.neu" "$datei"
}

mysql_tabellen() {  # schema -> number of its tables
  mariadb --no-defaults -h 127.0.0.1 -P "$port" -u "$VELMOR_TEST_MYSQL_USER" \
    -p"$VELMOR_TEST_MYSQL_PASSWORD" -N -B \
    -e "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = '$1'"
}

# Makes one MariaDB database; the mark file says that it was completed.
mysql_anlegen() {  # schema, extra options
  local name=$1; shift
  local marke="$daten/$name.fertig"
  if [ "$behalten" = 1 ] && [ -f "$marke" ] && [ "$(mysql_tabellen "$name")" -gt 0 ]; then
    echo "   Datenbank $name wird weiter benutzt"
    return
  fi
  rm -f "$marke"
  "$setup" --engine mysql --server "127.0.0.1:$port" --user "$VELMOR_TEST_MYSQL_USER" \
    --password "$VELMOR_TEST_MYSQL_PASSWORD" --database "$name" --schema --replace --demo \
    --login "$login" "$@" | sed 's/^/   /'
  touch "$marke"
}

declare -A fenster start speicher aktualisierung

# The upgrade of the large office from schema version 0: what the first step
# adds (three indexes) is taken out again and the version reset, then
# velmor-setup --upgrade puts it back, so the database ends as it was.
aktualisierung_messen() {  # engine
  local motor=$1 ausgabe
  local indizes=("ix_gruppen_geberinnerung gruppen" "ix_gruppen_abteilung gruppen"
                 "ix_raumbelegungen_ansprechpartnernr raumbelegungen")
  echo "== velmor-setup --upgrade der großen Datenbank ($motor) von Schemaversion 0"
  local index sql=""
  for index in "${indizes[@]}"; do
    set -- $index
    if [ "$motor" = sqlite ]; then sql+="DROP INDEX $1; "; else sql+="DROP INDEX $1 ON $2; "; fi
  done
  if [ "$motor" = sqlite ]; then
    sqlite3 "$daten/gross.sqlite" "$sql PRAGMA user_version = 0;" || die "Version 0 lässt sich nicht herstellen"
    ausgabe=$("$setup" --upgrade --database "$daten/gross.sqlite") || die "--upgrade ($motor) fehlgeschlagen"
  else
    mariadb --no-defaults -h 127.0.0.1 -P "$port" -u "$VELMOR_TEST_MYSQL_USER" -p"$VELMOR_TEST_MYSQL_PASSWORD" \
      velmor_bench_gross -e "$sql DROP TABLE velmor_schemaversion;" || die "Version 0 lässt sich nicht herstellen"
    ausgabe=$("$setup" "${verbindung[@]}" --database velmor_bench_gross --upgrade) ||
      die "--upgrade ($motor) fehlgeschlagen"
  fi
  sed 's/^/   /' <<<"$ausgabe"
  [[ "$ausgabe" =~ Dauer:\ ([0-9.]+)\ s,\ Spitzenspeicher:\ ([0-9.]+)\ MB ]] || die "keine Dauer von --upgrade"
  aktualisierung[$motor]="${BASH_REMATCH[1]} s, Spitzenspeicher ${BASH_REMATCH[2]} MB"
}

# Writes config.ini and velmor.key of one program folder.
einrichten() {  # key, connection options for velmor-startmessung
  local schluessel=$1; shift
  "$messung" --einrichten "$@" --laeufe 0 "$ordner/programm-$schluessel" ||
    die "Programmordner $schluessel lässt sich nicht einrichten"
}

# Measures the demo and the large database of one engine and the floor in turn,
# so that all see the same load on the machine; fills fenster[], start[] and
# speicher[] (the floor under "<engine>-boden").
messen() {  # engine
  local motor=$1 ausgabe groesse zeile muster
  echo "== Messung $motor, Demo, groß und Boden abwechselnd ($laeufe Läufe)"
  ausgabe=$("$messung" --boden --laeufe "$laeufe" "$ordner/programm-$motor-demo" "$ordner/programm-$motor-gross") ||
    die "Messung $motor fehlgeschlagen"
  sed '/^ergebnis /d; s/^/   /' <<<"$ausgabe"
  for groesse in demo gross boden; do
    muster="ordner=$ordner/programm-$motor-$groesse"
    [ "$groesse" = boden ] && muster="ordner=boden"
    zeile=$(grep "^ergebnis .* $muster\$" <<<"$ausgabe") || die "kein Ergebnis für $motor-$groesse"
    [[ "$zeile" =~ fenster_ms=([0-9.]+)\ start_ms=([0-9.]+)\ speicher_mb=([0-9.]+) ]] ||
      die "kein Ergebnis für $motor-$groesse"
    fenster[$motor-$groesse]=${BASH_REMATCH[1]}
    start[$motor-$groesse]=${BASH_REMATCH[2]}
    speicher[$motor-$groesse]=${BASH_REMATCH[3]}
  done
}

for motor in "${motoren[@]}"; do
  case "$motor" in
    sqlite)
      echo "== SQLite-Datenbanken"
      sqlite_anlegen demo
      sqlite_anlegen gross --large
      einrichten sqlite-demo --engine sqlite --database "$daten/demo.sqlite"
      einrichten sqlite-gross --engine sqlite --database "$daten/gross.sqlite"
      messen sqlite
      aktualisierung_messen sqlite
      ;;
    mysql)
      echo "== MariaDB auf 127.0.0.1:$port"
      trap 'bash "$ROOT/scripts/mariadb.sh" stop "$dbdir" >/dev/null' EXIT
      bash "$ROOT/scripts/mariadb.sh" start "$dbdir" "$port" | sed 's/^/   /'
      eval "$(bash "$ROOT/scripts/mariadb.sh" env "$dbdir" "$port")"
      mysql_anlegen velmor_bench_demo
      mysql_anlegen velmor_bench_gross --large
      verbindung=(--engine mysql --server "127.0.0.1:$port" --user "$VELMOR_TEST_MYSQL_USER"
                  --password "$VELMOR_TEST_MYSQL_PASSWORD")
      einrichten mysql-demo "${verbindung[@]}" --database velmor_bench_demo
      einrichten mysql-gross "${verbindung[@]}" --database velmor_bench_gross
      messen mysql
      aktualisierung_messen mysql
      ;;
  esac
done

echo
echo "== Ergebnis (Median von $laeufe Läufen; 1 MB = 1.000.000 Byte)"
verfehlt=0
faktor() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-8s %-10s %16s %16s %17s\n' Motor Datenbank "Hauptfenster" "aktiviert" "Spitzenspeicher"
for motor in "${motoren[@]}"; do
  anzeige=$([ "$motor" = sqlite ] && echo SQLite || echo MariaDB)
  for groesse in demo gross boden; do
    k="$motor-$groesse"
    # Padded by hand: printf counts bytes, and "ß" has two.
    case "$groesse" in demo) name='Demo      ' ;; gross) name='groß      ' ;; *) name='Boden     ' ;; esac
    printf '%-8s %s %13s ms %13s ms %14s MB' "$anzeige" "$name" "${fenster[$k]}" "${start[$k]}" "${speicher[$k]}"
    if [ "$groesse" != boden ]; then
      printf '   zum Boden %sx / %sx' "$(faktor "${fenster[$k]}" "${fenster[$motor-boden]}")" \
        "$(faktor "${start[$k]}" "${start[$motor-boden]}")"
    fi
    echo
    if awk -v s="${speicher[$k]}" -v z="$ZIEL_SPEICHER_MB" 'BEGIN { exit !(s >= z) }'; then
      echo "         Spitzenspeicher über dem Ziel von $ZIEL_SPEICHER_MB MB"
      verfehlt=1
    fi
  done
done
for motor in "${motoren[@]}"; do
  anzeige=$([ "$motor" = sqlite ] && echo SQLite || echo MariaDB)
  verhaeltnis=$(awk -v g="${start[$motor-gross]}" -v d="${start[$motor-demo]}" 'BEGIN { printf "%.2f", g / d }')
  urteil="erreicht"
  if awk -v v="$verhaeltnis" -v z="$ZIEL_VERHAELTNIS" 'BEGIN { exit !(v > z) }'; then
    urteil="VERFEHLT"
    verfehlt=1
  fi
  echo "Verhältnis groß/Demo $anzeige: $verhaeltnis (Ziel höchstens $ZIEL_VERHAELTNIS: $urteil)"
  echo "--upgrade der großen Datenbank $anzeige von Version 0: ${aktualisierung[$motor]}"
done
[ "$verfehlt" = 0 ] || exit 3
