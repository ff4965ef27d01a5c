#!/usr/bin/env bash
# The set-up scripts on a machine as CI never sees it: install-deps.sh with
# packages missing, with and without a policy-rc.d that is there already, and
# configure.sh with a build folder copied from another clone, and run.sh on a
# demo database kept from an earlier build. Stub programs on the PATH stand in
# for dpkg-query, apt-get, sudo, cmake and ninja; run.sh gets the real
# velmor-setup and a stub in place of velmor.
#   bash tst_skripte.sh <clone> <velmor-setup>
set -uo pipefail

root=$(cd "$1" && pwd -P)
setup=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs="$work/bin"
mkdir -p "$stubs"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
for m in $STUB_MISSING; do
  [ "$m" = "$last" ] && exit 1
done
printf 'install ok installed'
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
if [ -x "$VELMOR_POLICY_RC_D" ]; then policy=da; else policy=fehlt; fi
echo "apt-get $* policy=$policy" >>"$STUB_LOG"
[ "$1" = install ] && exit "${STUB_APT_STATUS:-0}"
exit 0
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$stubs/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$STUB_LOG"
STUB
cat >"$stubs/ninja" <<'STUB'
#!/bin/sh
exit 0
STUB
chmod +x "$stubs"/*

# name | missing packages | policy file before (ja/nein) | apt-get status | expected status
install_case() {
  local name=$1 missing=$2 policy_before=$3 apt_status=$4 expected=$5
  local policy="$work/policy-rc.d" log="$work/apt.log" status
  rm -f "$policy" "$log"
  [ "$policy_before" = ja ] && printf '#!/bin/sh\nexit 0\n' >"$policy" && chmod +x "$policy"
  PATH="$stubs:$PATH" STUB_MISSING="$missing" STUB_LOG="$log" STUB_APT_STATUS="$apt_status" \
    VELMOR_POLICY_RC_D="$policy" bash "$root/scripts/install-deps.sh" >/dev/null 2>&1
  status=$?
  [ "$status" = "$expected" ] || fail "$name: Status $status statt $expected"
  if [ -z "$missing" ]; then
    [ ! -e "$log" ] || fail "$name: apt-get lief, obwohl nichts fehlt"
  else
    grep -q "install .*--no-install-recommends $missing policy=da" "$log" 2>/dev/null ||
      fail "$name: apt-get install nicht mit Richtlinie aufgerufen: $(cat "$log" 2>/dev/null)"
  fi
  if [ "$policy_before" = ja ]; then
    [ "$(cat "$policy" 2>/dev/null)" = "$(printf '#!/bin/sh\nexit 0')" ] || fail "$name: vorhandene Richtlinie verändert"
  else
    [ ! -e "$policy" ] || fail "$name: angelegte Richtlinie blieb liegen"
  fi
}

install_case "alles installiert"                 ""                      nein 0   0
install_case "Paket fehlt, keine Richtlinie"     "libminizip-dev"        nein 0   0
install_case "Paket fehlt, Richtlinie vorhanden" "libminizip-dev"        ja   0   0
install_case "apt-get scheitert"                 "libminizip-dev"        nein 100 100
install_case "apt-get scheitert mit Richtlinie"  "libminizip-dev"        ja   100 100

# name | CMAKE_HOME_DIRECTORY in the cache | expected: kept or removed
configure_case() {
  local name=$1 home=$2 expected=$3 build="$work/build" log="$work/cmake.log"
  rm -rf "$build" "$log"
  mkdir -p "$build/CMakeFiles"
  printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\nCMAKE_CACHEFILE_DIR:INTERNAL=%s\n' "$home" "$(cd "$build" && pwd -P)" \
    >"$build/CMakeCache.txt"
  PATH="$stubs:$PATH" STUB_LOG="$log" bash "$root/scripts/configure.sh" "$build" >/dev/null 2>&1 ||
    fail "$name: configure.sh scheiterte"
  if [ "$expected" = kept ]; then
    [ -e "$build/CMakeCache.txt" ] || fail "$name: passender Cache wurde gelöscht"
  else
    [ ! -e "$build/CMakeCache.txt" ] && [ ! -e "$build/CMakeFiles" ] || fail "$name: fremder Cache blieb liegen"
  fi
  grep -q "cmake -S $root -B $(cd "$build" && pwd -P) -G Ninja" "$log" || fail "$name: cmake nicht aufgerufen"
}

configure_case "Cache dieses Klons"              "$root"             kept
configure_case "Cache eines verschobenen Klons"  "/anderswo/velmor"  removed

# run.sh with a demo database of an earlier schema kept in the program folder:
# it is brought up to date (rows kept) before Velmor starts, or run.sh stops.
# name | schema version written into the kept demo ("neu": neither demo nor settings yet)
#      | expected status | Velmor started (ja/nein)
run_case() {
  local name=$1 version=$2 expected=$3 started=$4 clone="$work/klon" status
  rm -rf "$clone"
  mkdir -p "$clone/scripts" "$clone/build/src"
  cp "$root/scripts/run.sh" "$root/scripts/install-deps.sh" "$root/scripts/configure.sh" "$clone/scripts/"
  ln -s "$setup" "$clone/build/src/velmor-setup"
  printf '#!/bin/sh\necho gestartet >"%s"\n' "$clone/gestartet" >"$clone/build/src/velmor"
  chmod +x "$clone/build/src/velmor"
  local demo="$clone/build/src/demo.sqlite" config="$clone/build/src/config.ini"
  if [ "$version" != neu ]; then
    printf '[SQL]\nServer=lokal\nProvider=SQLite\nDatenbankname=demo.sqlite\n' >"$config"
    { cat "$root/tests/setup/schema-v0/sqlite.sql"
      echo "INSERT INTO gruppen (name, abteilung) VALUES ('Gymnasium am Lindenhof', 'Klasse 9b');"
      echo "PRAGMA user_version = $version;"; } | sqlite3 "$demo" || { fail "$name: Demo nicht angelegt"; return; }
  fi
  PATH="$stubs:$PATH" STUB_LOG="$work/run.log" DISPLAY=:0 bash "$clone/scripts/run.sh" >"$work/run.out" 2>&1
  status=$?
  [ "$status" = "$expected" ] || fail "$name: Status $status statt $expected: $(cat "$work/run.out")"
  if [ "$started" = ja ]; then
    [ -e "$clone/gestartet" ] || fail "$name: Velmor wurde nicht gestartet"
    [ "$(sqlite3 "$demo" 'PRAGMA user_version')" = 4 ] || fail "$name: Schemaversion nicht 4"
    [ "$(sqlite3 "$demo" "SELECT count(*) FROM sqlite_master WHERE name = 'ix_gruppen_abteilung'")" = 1 ] ||
      fail "$name: Index fehlt"
  else
    [ ! -e "$clone/gestartet" ] || fail "$name: Velmor wurde trotz Fehler gestartet"
    grep -q "nicht auf den neuen Stand gebracht" "$work/run.out" || fail "$name: keine Meldung: $(cat "$work/run.out")"
  fi
  if [ "$version" = neu ]; then
    # a new demo gets settings that fill the demo's Excel template and its
    # Word templates through their merge fields
    grep -qx '\[Excelvorlage\]' "$config" && grep -qx 'Name=B3' "$config" && grep -qx 'Fuehrungsdatum=B7' "$config" ||
      fail "$name: Excel-Zellen fehlen in config.ini: $(cat "$config" 2>&1)"
    [ "$(sed -n '/^\[global\]$/,/^\[/p' "$config" | grep -c '^TextfelderanstattTextmarkeninWord=1$')" = 1 ] ||
      fail "$name: config.ini wählt die Serienfelder nicht: $(cat "$config" 2>&1)"
  else
    [ "$(sqlite3 "$demo" 'SELECT name FROM gruppen')" = "Gymnasium am Lindenhof" ] || fail "$name: Adresse verloren"
  fi
}

run_case "Demo ohne Schemaversion"      0  0 ja
run_case "Demo neuer als das Programm"  99 1 nein
run_case "neue Demo"                    neu 0 ja

# velmor-setup's help speaks German, Qt's own lines included.
hilfe=$("$setup" --help 2>&1)
for zeile in "Aufruf:" "Optionen:" "Legt die Velmor-Datenbank an"; do
  grep -q "$zeile" <<<"$hilfe" || fail "--help ohne \"$zeile\": $hilfe"
done
! grep -Eq "Usage:|Options:|Displays" <<<"$hilfe" || fail "--help mit englischem Text: $hilfe"

[ "$failures" -eq 0 ] && echo "PASS: Skripte" || exit 1
