#!/usr/bin/env bash
# Builds the Debian package and checks it against the install rules:
#   bash check_package.sh BUILD_DIR WINDOW VERSION
# The package must hold exactly what `cmake --install` installs, under /usr,
# and depend on the C library (and, with the window, on Qt's widgets and
# platform plugins), as dpkg-shlibdeps found them.
set -uo pipefail
export LC_ALL=C.UTF-8
build=$(realpath -- "$1")
window=$2
version=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=("$work"/out/tolvar_"$version"_*.deb)
[[ -f ${deb[0]} ]] || { echo "FAIL: no tolvar_${version}_*.deb made: $(ls "$work/out")"; exit 1; }

# The control fields.
field() { dpkg-deb -f "${deb[0]}" "$1"; }
[[ $(field Package) == tolvar && $(field Version) == "$version" ]] ||
  fail "package name or version: $(field Package) $(field Version)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture: $(field Architecture)"
depends=$(field Depends)
wanted=(libc6)
[[ $window == 1 ]] && wanted+=(libqt6widgets6 libqt6core6 qt6-qpa-plugins)
for package in "${wanted[@]}"; do
  [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

# The contents: what the install rules install into /usr, nothing else.
cmake --install "$build" --prefix "$work/usr" >/dev/null 2>&1 || fail "cmake --install"
diff <(cd "$work" && find usr -type f | sort) \
     <(dpkg-deb -c "${deb[0]}" | awk '$1 !~ /^d/ {sub("^\\./", "", $6); print $6}' | sort) \
     >"$work/contents.diff" ||
  fail "the package differs from the install rules (< installed, > packaged):
$(cat "$work/contents.diff")"
# The programs are stripped and executable.
mkdir "$work/unpacked" && dpkg-deb -x "${deb[0]}" "$work/unpacked"
for program in "$work"/unpacked/usr/bin/*; do
  [[ -x $program ]] || fail "${program##*/} is not executable"
  readelf -S "$program" | grep -q '\.symtab' && fail "${program##*/} is not stripped"
done
[[ $("$work/unpacked/usr/bin/tolvar" --version | head -n 1) == "tolvar $version" ]] || fail "the packaged tolvar does not run"

if ((failed)); then
  echo "package: ${deb[0]}"
  trap - EXIT
  exit 1
fi
