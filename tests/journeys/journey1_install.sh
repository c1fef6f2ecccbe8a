#!/usr/bin/env bash
# Journey 1, installing: the distribution made with scripts/dist.sh, setup run from a copy
# of it for a fresh user into ~/Bobinex, Bobinex started from the desktop entry's Exec and
# Path exactly as a desktop starts it; its frame shows, the collection is made in the
# installation directory, Fichier > Quitter ends it, and bobx-exchange finds the collection.
# Usage: journey1_install.sh SOURCE_ROOT BUILD_DIR SHOTDIR
set -euo pipefail
JOURNEY=journey1
source "$(dirname "$0")/journey.sh"
journey_init "$@"

make_distribution
install_bobinex "$work/home" "~/Bobinex"
target=$HOME/Bobinex
[ "$(sed -n 's/^Path=//p' "$entry")" = "$target" ] || fail "the entry's Path is not $target"
for file in bobinot.dbd bobx-exchange aide/index.html; do
    [ -e "$target/$file" ] || fail "not installed: $file"
done

start_from_entry "$entry"
[ "$(cat /proc/"$bobx_pid"/comm)" = bobx ] || fail "the entry started $(cat /proc/"$bobx_pid"/comm), not bobx"
[ "$(readlink /proc/"$bobx_pid"/cwd)" = "$target" ] || fail "bobx runs in $(readlink /proc/"$bobx_pid"/cwd)"
sleep 0.5
shot frame
[ -f "$target/bobinot.db" ] || fail "no collection made beside the schema"
quit_bobx

(cd "$target" && ./bobx-exchange check) >"$work/check"
grep -Eq "^Film +0$" "$work/check" || { cat "$work/check"; fail "bobx-exchange does not read the new collection"; }
echo "$JOURNEY: installed in $target from a copy of $dist, started from $entry"
