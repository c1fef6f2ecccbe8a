#!/usr/bin/env bash
# The Debian package from end to end, on the virtual display of xvfb-run: makes it with
# scripts/package.sh from the suite's build, checks it with lintian (no error) and its
# desktop entry with desktop-file-validate, installs it on this machine with
# apt-get install ./…deb, starts the launcher "bobinex" as the entry's Exec says in a
# temporary home, finds the frame, checks ~/Bobinex, and removes the package again,
# whatever happened (a trap), unless it was installed before the test began.
# Needs root (CI runs as root) or password-less sudo; otherwise it is skipped (77).
# Usage: install_package.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
root=$1
build=$2
shots=$3
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "neither root nor password-less sudo: skipped"; exit 77; }
    sudo=(sudo -n)
fi
export DEBIAN_FRONTEND=noninteractive

deb=$(BOBX_DIST_BUILD_DIR=$build "$root/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || { echo "no package made"; exit 1; }
lintian_status=0
lintian_output=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
[ -z "$lintian_output" ] || grep -v "running with root privileges" <<<"$lintian_output" || true
[ "$lintian_status" -eq 0 ] || { echo "lintian reports errors"; exit 1; }

tmp=$(mktemp -d /tmp/bobx-package-XXXXXX)
pid=""
installed_before=0
if dpkg-query -W -f='${Status}' bobinex 2>/dev/null | grep -q 'install ok installed'; then
    installed_before=1
fi
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    if [ "$installed_before" -eq 0 ]; then
        "${sudo[@]}" apt-get remove --purge -y -qq -o DPkg::Lock::Timeout=600 bobinex >/dev/null 2>&1 || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

"${sudo[@]}" apt-get install --reinstall -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "$deb" >/dev/null
for file in /usr/bin/bobinex /usr/bin/bobx-exchange /usr/lib/bobinex/bobx /usr/share/bobinex/bobinot.dbd \
    /usr/lib/bobinex/aide/index.html /usr/share/icons/hicolor/48x48/apps/bobinex.png \
    /usr/share/doc/bobinex/copyright /usr/share/man/man1/bobinex.1.gz; do
    [ -e "$file" ] || { echo "not installed: $file"; exit 1; }
done
entry=/usr/share/applications/bobinex.desktop
desktop-file-validate "$entry"
grep -qx "Name\[fr\]=Bobinex" "$entry" && grep -qx "Categories=AudioVideo;Video;" "$entry" ||
    { echo "desktop entry:"; cat "$entry"; exit 1; }

# Started as a desktop starts it: the entry's command, from the home directory.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
command=$(sed -n 's/^Exec=//p' "$entry")
(cd "$HOME" && exec $command) &
pid=$!
frame=""
for _ in $(seq 1 100); do
    frame=$(xdotool search --onlyvisible --name "^Bobinex 1.10\$" 2>/dev/null | head -n 1) && [ -n "$frame" ] && break
    sleep 0.1
done
[ -n "$frame" ] || { echo "the installed program shows no frame"; exit 1; }
sleep 1
mkdir -p "$shots"
/usr/bin/import -window root "$shots/package_frame.png"
cmp /usr/share/bobinex/bobinot.dbd "$HOME/Bobinex/bobinot.dbd"
[ -f "$HOME/Bobinex/bobinot.db" ] || { echo "no data file in ~/Bobinex"; ls -la "$HOME/Bobinex"; exit 1; }
(cd "$HOME/Bobinex" && bobx-exchange check) | grep -Eq "^Film +0$" || { echo "bobx-exchange check fails"; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# The second start keeps the collection: the schema is not copied over it again.
touch -d "2000-01-01 00:00" "$HOME/Bobinex/bobinot.dbd"
(cd "$HOME" && timeout 5 $command >/dev/null 2>&1) || true
[ "$(stat -c %Y "$HOME/Bobinex/bobinot.dbd")" = "$(date -d "2000-01-01 00:00" +%s)" ] ||
    { echo "the launcher copied the schema again"; exit 1; }
echo "installed, started from $entry, frame shown: $shots/package_frame.png"
