#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks every installed file:
#   bash check_install.sh BUILD_DIR SOURCE_DIR WINDOW VERSION
# WINDOW is 1 when the window vorlixide is built. Exactly the files listed
# below must be installed, and each must do its job: the programs run, the
# desktop entry is valid and names an installed program and icon, the manual
# pages render without a warning and document every option of
# `tolvar --help`, and the bash completion offers options and script names.
set -uo pipefail
export LC_ALL=C.UTF-8
build=$(realpath -- "$1")
source_dir=$(realpath -- "$2")
window=$3
version=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
cd "$prefix" || exit 1

# --- The installed files, no more and no fewer.
expected=(bin/tolvar share/bash-completion/completions/tolvar share/man/man1/tolvar.1.gz)
for guide in "$source_dir"/docs/*.md "$source_dir"/docs/vorlixide.png; do
  expected+=("share/doc/tolvar/${guide##*/}")
done
if [[ $window == 1 ]]; then
  expected+=(bin/vorlixide share/man/man1/vorlixide.1.gz share/applications/vorlixide.desktop
             share/icons/hicolor/scalable/apps/vorlixide.svg
             share/icons/hicolor/48x48/apps/vorlixide.png)
fi
diff <(printf '%s\n' "${expected[@]}" | sort) <(find . -type f -printf '%P\n' | sort) >"$work/files.diff" ||
  fail "installed files differ from the expected list (< expected, > installed):
$(cat "$work/files.diff")"

# --- tolvar: runs from the prefix, in any folder; links the C library
# dynamically and libedit statically.
tolvar=$prefix/bin/tolvar
[[ $("$tolvar" --version | head -n 1) == "tolvar $version" ]] || fail "tolvar --version does not say tolvar $version"
mkdir "$work/run" && cd "$work/run" || exit 1
printf "begin writeln('hallo') end.\n" >gruss.pas
"$tolvar" gruss.pas </dev/null >out.txt 2>&1 && grep -qx hallo out.txt ||
  fail "the installed tolvar does not run a script: $(cat out.txt)"
needed=$(readelf -d "$tolvar" | grep NEEDED)
[[ $needed == *'[libc.so.6]'* ]] || fail "tolvar does not link the C library dynamically"
[[ $needed != *libedit* && $needed != *libtinfo* ]] || fail "tolvar links libedit dynamically"
if [[ $window == 1 ]] && LC_ALL=C ldd "$prefix/bin/vorlixide" | grep -q 'not found'; then
  fail "vorlixide misses shared libraries: $(ldd "$prefix/bin/vorlixide" | grep 'not found')"
fi

# --- Manual pages: rendered with every groff warning on, in a UTF-8 and in
# the plain C locale (ASCII output), with no warning at all.
help_options=$("$tolvar" --help | grep -oE -- '(^|[][[:space:]|(,])--?[[:alpha:]][-[:alnum:]]*=?' |
               sed 's/^[^-]*//' | sort -u)
[[ -n $help_options ]] || fail "no options found in tolvar --help"
for page in "$prefix"/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  for locale in C.UTF-8 C; do
    LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$work/$name.txt" 2>"$work/$name.err"
    [[ $? == 0 && ! -s $work/$name.err ]] ||
      fail "man -l $name.1.gz ($locale) warns: $(head -5 "$work/$name.err")"
  done
  grep -q "^NAME" "$work/$name.txt" && grep -q "^       $name - " "$work/$name.txt" ||
    fail "$name.1: no NAME section naming $name"
  grep -qF "$prefix/share/doc/tolvar" "$work/$name.txt" || fail "$name.1 does not name the installed guides"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/tolvar.1.gz" >"$work/tolvar.txt" 2>/dev/null
for option in $help_options; do
  grep -qF -- "$option" "$work/tolvar.txt" || fail "tolvar.1 does not document $option (from tolvar --help)"
done
# The chapters of the guides are all there.
for chapter in SYNOPSIS DESCRIPTION "GETTING STARTED" "THE LANGUAGE" "BUILT-IN ROUTINES" PATTERNS; do
  grep -qx "$chapter" "$work/tolvar.txt" || fail "tolvar.1 has no chapter $chapter"
done

# --- The window: desktop entry valid, naming the installed program and icon.
if [[ $window == 1 ]]; then
  desktop=$prefix/share/applications/vorlixide.desktop
  desktop-file-validate "$desktop" >"$work/desktop.err" 2>&1 && [[ ! -s $work/desktop.err ]] ||
    fail "desktop-file-validate: $(cat "$work/desktop.err")"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $prefix/bin/$exec_program ]] || fail "the desktop entry starts '$exec_program', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [[ -f $prefix/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "no 48x48 icon '$icon'"
  python3 - "$prefix/share/icons/hicolor/48x48/apps/$icon.png" \
    "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" <<'EOF' || fail "the icons are not a 48x48 PNG and an SVG"
import struct, sys, xml.etree.ElementTree as ET, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (48, 48)
zlib.decompress(data[data.index(b"IDAT") + 4:data.index(b"IEND") - 8])
assert ET.parse(sys.argv[2]).getroot().tag == "{http://www.w3.org/2000/svg}svg"
EOF
fi

# --- Bash completion, in a folder with a script, another file and a folder.
cd "$work/run" && rm -f ./* && touch eins.pas zwei.PAS notiz.txt && mkdir ordner || exit 1
# complete_words WORD...: what the completion offers for the last word, one
# offer a line.
complete_words() {
  bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _tolvar; printf "%s\n" "${COMPREPLY[@]}" | sort
  ' complete "$prefix/share/bash-completion/completions/tolvar" "$@" 2>&1
}
# Each case: the words typed (the last one being completed) | the offers.
cases=(
  "$tolvar |eins.pas ordner zwei.PAS"
  "$tolvar z|zwei.PAS"
  "$tolvar n|notiz.txt"
  "$tolvar -i |eins.pas ordner zwei.PAS"
  "$tolvar --check e|eins.pas"
  "$tolvar -e |"
  "$tolvar -e writeln(1) |"
  "$tolvar eins.pas -|"
  "$tolvar -i eins.pas -|"
  "$tolvar --v|--version"
)
for case in "${cases[@]}"; do
  read -ra words <<<"${case%%|*}"
  [[ ${case%%|*} == *' ' ]] && words+=("")
  got=$(complete_words "${words[@]}" | paste -sd " ")
  [[ $got == "${case#*|}" ]] || fail "completion of '${case%%|*}': got '$got', expected '${case#*|}'"
done
complete_words "$tolvar" - >"$work/offered.txt"
for option in $help_options -i -e --check --dry-run --help --version; do
  grep -qxF -- "$option" "$work/offered.txt" ||
    fail "completion does not offer $option: $(paste -sd " " "$work/offered.txt")"
done

if ((failed)); then
  echo "prefix: $prefix"
  trap - EXIT
  exit 1
fi
