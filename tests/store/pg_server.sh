#!/usr/bin/env bash
# A throwaway PostgreSQL 15 for the database tests: initdb in DIR, its Unix
# socket in DIR, no TCP listener; run as the unprivileged user "postgres" when
# started by root.  Usage: pg_server.sh start|stop DIR
# "start" writes DIR/conninfo for the tests. Where no server can be started it
# fails under CI=true and otherwise says so and lets the tests skip.
set -uo pipefail
command=$1
dir=$(realpath -m "$2")  # the server runs elsewhere: a relative path would not hold
bin=/usr/lib/postgresql/15/bin

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$dir"
}

fail() {
  echo "pg_server: $*" >&2
  stop
  [ "${CI:-}" = true ] && exit 1
  echo "pg_server: the PostgreSQL tests will be skipped (they fail under CI=true)" >&2
  exit 0
}

case $command in
  start)
    stop
    [ -x "$bin/initdb" ] || fail "no $bin/initdb: install the Debian package postgresql"
    mkdir -p "$dir" || fail "cannot create $dir"
    [ "$(id -u)" = 0 ] && chown postgres "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C \
      >"$dir/initdb.log" 2>&1 || fail "initdb failed: $(tail -3 "$dir/initdb.log")"
    # One role that must give its password, for the wrong-password test.
    sed -i '1i local all k19_password scram-sha-256' "$dir/data/pg_hba.conf"
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off" start \
      >/dev/null || fail "the server did not start: $(tail -3 "$dir/server.log")"
    as_owner "$bin/psql" -h "$dir" -U postgres -d postgres -qc \
      "CREATE ROLE k19_password LOGIN PASSWORD 'right'" || fail "psql failed"
    echo "host=$dir user=postgres dbname=postgres" >"$dir/conninfo"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: pg_server.sh start|stop DIR" >&2
    exit 2
    ;;
esac
