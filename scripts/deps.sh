#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking Bobinex need.
# The lists are scripts/packages/*.txt (one package a line, # starts a comment).
# Does nothing when all of them are installed already. Runs as root or through sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(cat "$here"/packages/*.txt | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u)
missing=()
for pkg in $wanted; do
  # Triggers still pending (another install running beside us) count as installed.
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null |
      grep -q -E 'install ok (installed|triggers-pending|triggers-awaited)'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps.sh: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The lists lock has no timeout of its own: wait for another apt-get to finish with it.
for try in 1 2 3 4 5 6 7 8 9 10; do
  $sudo apt-get update -qq -o DPkg::Lock::Timeout=600 && break
  [ "$try" -eq 10 ] && exit 1
  sleep 15
done
$sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
