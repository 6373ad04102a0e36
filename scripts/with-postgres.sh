#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster on loopback, named in TOVAK_TEST_PG.
# The cluster is stopped and removed whatever the command's result.
set -uo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ]; then
  if [ -n "${CI:-}" ] || [ -n "${TOVAK_REQUIRE_PG:-}" ]; then
    echo "PostgreSQL is not installed, and CI / TOVAK_REQUIRE_PG requires the server-profile tests." >&2
    exit 1
  fi
  echo "PostgreSQL is not installed; the server-profile tests are skipped."
  exec "$@"
fi
dir=$(mktemp -d /tmp/tovak-pg.XXXXXX)
port=$(( 20000 + RANDOM % 20000 ))
run_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
[ "$(id -u)" -eq 0 ] && chown postgres "$dir"
stop() {
  run_pg "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
# Collated like a server in Taiwan (ICU zh-Hant-TW), not by code point, so an ORDER BY that
# forgets the code-point collation shows in the tests.
run_pg "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
  --locale-provider=icu --icu-locale=zh-Hant-TW >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log"; exit 1; }
run_pg "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null \
  || { cat "$dir/server.log"; exit 1; }
run_pg "$bindir/createdb" -h 127.0.0.1 -p "$port" -U postgres tovak_test
export TOVAK_TEST_PG="postgresql://postgres@127.0.0.1:$port/tovak_test"
"$@"
