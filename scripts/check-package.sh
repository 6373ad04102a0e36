#!/usr/bin/env bash
# Checks the Debian package `make package` made (the newest in the build folder, or the one named):
# it holds the program, its menu entry and its icon and nothing else, the menu entry is valid,
# and the program it holds, unpacked on its own, starts on a fresh data folder to its login
# window and ends cleanly when the login is cancelled.
set -euo pipefail
deb=${1:-$(ls -t build/tovak_*.deb | head -n 1)}
work=$(mktemp -d /tmp/tovak-package.XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
printf '%s\n' ./usr/bin/tovak ./usr/share/applications/tovak.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tovak.svg | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package holds other files than the program's"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql libsodium libxlsxwriter \
  fonts-arphic-uming fonts-noto-cjk; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -Eq '(^|, )postgresql( |,|$)' <<<"$depends" && fail "a database server is a dependency: $depends"
version=$(dpkg-deb -f "$deb" Version)
[[ $version =~ ^5\.0-[0-9]+$ ]] || fail "version $version is not the program's 5.0 with a build number"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/tovak.desktop"

display=:$((90 + RANDOM % 400))
Xvfb "$display" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
mkdir "$work/data"
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_DOCUMENTS_DIR="$work/docs" \
  "$work/root/usr/bin/tovak" --data-dir "$work/data" >"$work/tovak.log" 2>&1 &
app_pid=$!
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^TOVAK3\.0') \
  || { cat "$work/tovak.log"; fail "no login window within 60 s"; }
[ -f "$work/data/TOVAK.db" ] || fail "the fresh data folder got no database"
DISPLAY=$display xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after its login was cancelled"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || { cat "$work/tovak.log"; fail "the program ended with status $status"; }
echo "package check: $(basename "$deb") holds the program, its menu entry and icon; it starts to its login and ends cleanly"
