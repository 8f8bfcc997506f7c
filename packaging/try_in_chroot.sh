#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 system made with
# debootstrap and checks that it works there as a user would use it:
#   sudo packaging/try_in_chroot.sh build/package/tolvar_*.deb [FOLDER]
# FOLDER (default: a new temporary folder) receives the system; it is
# removed afterwards. Needs root, debootstrap and the network to the Debian
# mirror; no part of the tests.
set -euo pipefail
deb=$(realpath -- "$1")
root=${2:-$(mktemp -d "${TMPDIR:-/tmp}/tolvar-chroot.XXXXXX")}

cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
chmod 755 "$root"  # the system's root folder: its users must enter it

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail "$root.log"; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
mount -t proc proc "$root/proc"

# The package with what a desktop system has anyway: the manual reader, the
# menu entry checker and bash completion.
chroot "$root" /bin/bash -euc "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q /tmp/${deb##*/} man-db desktop-file-utils bash-completion >/dev/null
"
chroot "$root" /bin/bash -c '
  failed=0
  fail() { echo "FAIL: $*"; failed=1; }
  cd /tmp
  echo "tolvar --version: $(tolvar --version)"
  printf "begin writeln(6 * 7) end.\n" >t.pas
  tolvar t.pas </dev/null | grep -qx 42 || fail "tolvar does not run a script"
  man --warnings tolvar 2>&1 >/dev/null | grep . && fail "man tolvar warns"
  man tolvar 2>/dev/null | grep -q "^NAME" || fail "man tolvar shows no page"
  man vorlixide 2>/dev/null | grep -q "^NAME" || fail "man vorlixide shows no page"
  desktop-file-validate /usr/share/applications/vorlixide.desktop || fail "the menu entry is not valid"
  # The window starts (on the offscreen platform) and keeps running.
  QT_QPA_PLATFORM=offscreen timeout 3 vorlixide 2>/dev/null
  [[ $? == 124 ]] || fail "vorlixide does not start"
  # bash-completion loads the completion on demand.
  mkdir scripts && cd scripts && touch a.pas b.txt
  source /usr/share/bash-completion/bash_completion
  _completion_loader tolvar
  COMP_WORDS=(tolvar ""); COMP_CWORD=1; _tolvar
  [[ "${COMPREPLY[*]}" == a.pas ]] || fail "completion offers ${COMPREPLY[*]}"
  apt-get purge -y -q tolvar >/dev/null 2>&1
  [[ ! -e /usr/bin/tolvar && ! -e /usr/share/doc/tolvar ]] || fail "purging leaves files"
  ((failed == 0)) && echo "the package works in a fresh Debian 12"
  exit $failed
'
