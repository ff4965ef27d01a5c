#!/usr/bin/env bash
# A private MariaDB server for Velmor's tests: its own data folder, socket and
# port on 127.0.0.1, no system service, tuned for speed rather than safety.
#
#   mariadb.sh start <datadir> <port>   initialise if needed, start, wait, create the test user
#   mariadb.sh stop  <datadir>          shut the server down; the data folder is kept
#   mariadb.sh env   <datadir> <port>   print the export lines the MariaDB test variants read
#
# Works as root and as a normal user. The server keeps its temporary tables in
# the data folder, out of reach of anything that tidies the shared temp folder. Starting an already running server only
# makes sure the test user exists.
set -euo pipefail

# The test account of this private server. It exists only here and the server
# listens on 127.0.0.1 only, so a fixed password is sufficient.
TEST_USER=velmor_test
TEST_PASSWORD=velmor-test-pw
START_TIMEOUT=${VELMOR_MARIADB_START_TIMEOUT:-90}

die() { echo "mariadb.sh: $*" >&2; exit 1; }

usage() {
  echo "Aufruf: $0 start <datenordner> <port> | stop <datenordner> | env <datenordner> <port>" >&2
  exit 2
}

check_port() {
  if ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ] || [ "$1" -gt 65535 ]; then
    die "ungültiger Port: '$1'"
  fi
}

# The socket lives in the data folder unless that path is too long for a Unix
# socket (about 107 bytes); then it goes to the temp folder under a name derived
# from the data folder, so that stop finds it again.
socket_path() {
  local s="$DATADIR/mariadb.sock"
  if [ ${#s} -gt 100 ]; then
    s="${TMPDIR:-/tmp}/velmor-mariadb-$(printf '%s' "$DATADIR" | md5sum | cut -c1-16).sock"
  fi
  printf '%s\n' "$s"
}

server_pid() {
  local pid
  [ -s "$PIDFILE" ] || return 1
  pid=$(<"$PIDFILE")
  kill -0 "$pid" 2>/dev/null || return 1
  printf '%s\n' "$pid"
}

# Administrative access over the socket: the account that mariadb-install-db
# gives to the owner of the data folder (unix_socket authentication).
admin_sql() {
  mariadb --no-defaults --protocol=socket --socket="$SOCKET" -u "$(id -un)" --batch --skip-column-names "$@"
}

answers() {
  mariadb-admin --no-defaults --protocol=socket --socket="$SOCKET" -u "$(id -un)" \
    --connect-timeout=2 ping >/dev/null 2>&1
}

log_tail() {
  echo "--- Ende des Fehlerprotokolls $ERRLOG ---" >&2
  tail -n 30 "$ERRLOG" >&2 2>/dev/null || echo "(kein Fehlerprotokoll)" >&2
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

user_option=()
[ "$(id -u)" -eq 0 ] && user_option=(--user=root)

initialise() {
  mkdir -p "$DATADIR"
  [ -d "$DATADIR/mysql" ] && return 0
  echo "Lege den Datenordner der Test-MariaDB an: $DATADIR"
  # --force: the server only ever listens on 127.0.0.1 and its grants name
  # addresses, so a machine whose own host name does not resolve (a container
  # without an entry in /etc/hosts) must not stop the set-up.
  if ! mariadb-install-db --no-defaults --datadir="$DATADIR" "${user_option[@]}" \
        --auth-root-authentication-method=socket --auth-root-socket-user="$(id -un)" \
        --skip-test-db --skip-name-resolve --force >"$DATADIR/install.log" 2>&1; then
    cat "$DATADIR/install.log" >&2
    rm -rf "$DATADIR/mysql"
    die "mariadb-install-db ist fehlgeschlagen."
  fi
}

ensure_test_user() {
  admin_sql <<SQL
CREATE USER IF NOT EXISTS '$TEST_USER'@'127.0.0.1' IDENTIFIED BY '$TEST_PASSWORD';
CREATE USER IF NOT EXISTS '$TEST_USER'@'localhost' IDENTIFIED BY '$TEST_PASSWORD';
ALTER USER '$TEST_USER'@'127.0.0.1' IDENTIFIED BY '$TEST_PASSWORD';
ALTER USER '$TEST_USER'@'localhost' IDENTIFIED BY '$TEST_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO '$TEST_USER'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$TEST_USER'@'localhost' WITH GRANT OPTION;
SQL
}

start() {
  local port=$1 pid running_port
  if pid=$(server_pid); then
    answers || die "Der Server (PID $pid) in $DATADIR antwortet nicht."
    running_port=$(admin_sql -e 'SELECT @@port')
    [ "$running_port" = "$port" ] ||
      die "Der Server in $DATADIR läuft schon, aber auf Port $running_port statt $port."
    ensure_test_user
    echo "Test-MariaDB läuft bereits (PID $pid, Port $port)."
    return 0
  fi
  rm -f "$PIDFILE" "$SOCKET"
  port_in_use "$port" && die "Port $port auf 127.0.0.1 ist schon belegt."

  initialise
  mkdir -p "$DATADIR/tmp"
  # Tuned for a throw-away test server: no binary log, no durable flushes,
  # no performance schema; connections generous for parallel tests.
  # Character set as on a Debian MariaDB server (case-insensitive comparison).
  nohup mariadbd --no-defaults "${user_option[@]}" \
    --datadir="$DATADIR" --tmpdir="$DATADIR/tmp" --socket="$SOCKET" --pid-file="$PIDFILE" --log-error="$ERRLOG" \
    --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --skip-log-bin --performance-schema=OFF \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=0 \
    --innodb-doublewrite=0 --innodb-flush-method=nosync --skip-sync-frm \
    --max-connections=500 --max-connect-errors=100000 \
    </dev/null >/dev/null 2>&1 &
  local child=$! waited=0
  until answers; do
    if ! kill -0 "$child" 2>/dev/null; then
      echo "mariadb.sh: Der Server hat sich beim Start beendet." >&2
      log_tail
      exit 1
    fi
    if [ "$waited" -ge $((START_TIMEOUT * 5)) ]; then
      echo "mariadb.sh: Der Server antwortet nach ${START_TIMEOUT} s noch nicht." >&2
      log_tail
      kill "$child" 2>/dev/null || true
      exit 1
    fi
    sleep 0.2
    waited=$((waited + 1))
  done
  ensure_test_user
  echo "Test-MariaDB gestartet (PID $child, 127.0.0.1:$port, Socket $SOCKET)."
}

stop() {
  local pid i
  if ! pid=$(server_pid); then
    rm -f "$PIDFILE"
    echo "Test-MariaDB in $DATADIR läuft nicht."
    return 0
  fi
  mariadb-admin --no-defaults --protocol=socket --socket="$SOCKET" -u "$(id -un)" \
    --connect-timeout=5 shutdown >/dev/null 2>&1 || kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  if kill -0 "$pid" 2>/dev/null; then
    echo "mariadb.sh: Der Server (PID $pid) beendet sich nicht; er wird abgebrochen." >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$PIDFILE" "$SOCKET"
  echo "Test-MariaDB beendet."
}

print_env() {
  local port=$1
  server_pid >/dev/null || echo "mariadb.sh: Hinweis: in $DATADIR läuft kein Server." >&2
  cat <<ENV
export VELMOR_TEST_MYSQL_HOST=127.0.0.1
export VELMOR_TEST_MYSQL_PORT=$port
export VELMOR_TEST_MYSQL_USER=$TEST_USER
export VELMOR_TEST_MYSQL_PASSWORD=$TEST_PASSWORD
export VELMOR_TEST_MYSQL_REQUIRED=1
ENV
}

[ $# -ge 2 ] || usage
command=$1
DATADIR=$(realpath -m -- "$2")
PIDFILE="$DATADIR/mariadb.pid"
ERRLOG="$DATADIR/error.log"
SOCKET=$(socket_path)

case "$command" in
  start) [ $# -eq 3 ] || usage; check_port "$3"; start "$3" ;;
  stop)  [ $# -eq 2 ] || usage; stop ;;
  env)   [ $# -eq 3 ] || usage; check_port "$3"; print_env "$3" ;;
  *) usage ;;
esac
