#!/usr/bin/env bash
# Builds Velmor and runs the whole test suite against SQLite and a private
# MariaDB server that lives only as long as this script.
# Extra arguments go to ctest, e.g.:  bash scripts/test.sh -R tst_umgebung
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build="$root/build"
datadir="$build/mariadb-test"

bash scripts/install-deps.sh

bash scripts/configure.sh "$build" >/dev/null
ninja -C "$build"

# A server left over from an interrupted run would hold the data folder.
bash scripts/mariadb.sh stop "$datadir" >/dev/null

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=${VELMOR_TEST_MYSQL_PORT:-33306}
for ((tries = 0; tries < 50; tries++)); do
  port_free "$port" && break
  port=$((port + 1))
done
port_free "$port" || { echo "test.sh: kein freier Port für die Test-MariaDB gefunden." >&2; exit 1; }

trap 'bash "$root/scripts/mariadb.sh" stop "$datadir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
bash scripts/mariadb.sh start "$datadir" "$port"
eval "$(bash scripts/mariadb.sh env "$datadir" "$port")"

log="$build/Testing/ctest-output.log"
mkdir -p "$(dirname "$log")"
set +e
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e

bash scripts/mariadb.sh stop "$datadir"
trap - EXIT

echo
echo "=== Testergebnis ==="
if grep -q 'tests passed' "$log"; then
  sed -n '/tests passed/,$p' "$log"
else
  tail -n 5 "$log"
fi
exit "$status"
