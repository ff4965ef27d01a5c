#!/usr/bin/env bash
# Builds Velmor, creates the SQLite demo database and its settings beside the
# program (only where they do not exist yet) and starts the program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build="$root/build"
programdir="$build/src"
database="demo.sqlite"           # relative to the program folder, as in config.ini
config="$programdir/config.ini"

bash scripts/install-deps.sh

bash scripts/configure.sh "$build" >/dev/null
ninja -C "$build" velmor velmor-setup

# Settings and demo database belong together: the settings name the demo's
# placeholder guide, the cells of its Excel template and the merge-field way
# ("<feld>") its Word templates are written for. A user's own settings are
# never overwritten; when they are missing but a demo database exists, that
# database is kept as a backup and a fresh one made, so that both match again.
if [ ! -e "$config" ] && [ -e "$programdir/$database" ]; then
  backup="$programdir/$database.$(date +%Y%m%d-%H%M%S).bak"
  mv "$programdir/$database" "$backup"
  echo "config.ini fehlt: die bisherige Demo-Datenbank liegt jetzt in $backup."
fi

# A demo database kept from an earlier build is brought to this build's
# schema first; its rows stay.
if [ -e "$programdir/$database" ]; then
  if ! "$programdir/velmor-setup" --upgrade --database "$programdir/$database"; then
    echo "run.sh: Die Demo-Datenbank $programdir/$database konnte nicht auf den neuen Stand gebracht werden." >&2
    exit 1
  fi
fi

if [ ! -e "$programdir/$database" ]; then
  echo "Lege die Demo-Datenbank $programdir/$database an ..."
  output="$build/velmor-setup-demo.log"
  if ! "$programdir/velmor-setup" --engine sqlite --database "$programdir/$database" \
         --schema --demo --login "$(id -un)" >"$output"; then
    cat "$output"
    rm -f "$programdir/$database"
    echo "run.sh: Die Demo-Datenbank konnte nicht angelegt werden (siehe oben)." >&2
    exit 1
  fi
  cat "$output"
  guide=$(sed -n 's/^platzhalterguide=\([0-9][0-9]*\)$/\1/p' "$output" | tail -n 1)
  nummer=$(sed -n 's/^buchungsnr=\([0-9][0-9]*\)$/\1/p' "$output" | tail -n 1)
  if [ ! -e "$config" ]; then
    if [ -z "$guide" ]; then
      rm -f "$programdir/$database"
      echo "run.sh: velmor-setup hat keinen Platzhalter-Guide genannt." >&2
      exit 1
    fi
    printf '%s\n' \
      '[SQL]' 'Server=lokal' 'User=' 'Kennwort=' 'Provider=SQLite' "Datenbankname=$database" '' \
      '[global]' 'Einrichtung=Gedenkstätte Demo' "nichtgebuchterguide=$guide" 'TextfelderanstattTextmarkeninWord=1' '' \
      '[Buchungsnr]' 'automatisch=1' "Buchungsnr=${nummer:-1}" 'Trenner=0' 'Jahr=0' '' \
      '[Excelvorlage]' $(sed -n 's/^excelvorlage\.\([A-Za-z]*=[A-Z]*[0-9]*\)$/\1/p' "$output") >"$config"
    echo "Einstellungen geschrieben: $config"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Velmor ist gebaut und die Demo-Datenbank bereit, aber es gibt keine Desktop-Sitzung" >&2
  echo "(DISPLAY und WAYLAND_DISPLAY sind leer). Bitte in einer grafischen Sitzung erneut" >&2
  echo "aufrufen: bash scripts/run.sh   oder direkt: $programdir/velmor" >&2
  exit 1
fi

exec "$programdir/velmor"
