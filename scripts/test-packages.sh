#!/usr/bin/env bash
# Makes the two Debian packages (tavimo, tavimo-qgis) with cpack from the Release build in
# build/ that scripts/build.sh makes (and that the test suite ran in), installs them, and
# runs what they installed: tavimo on the installed samples, tavimo-map offscreen, QGIS
# with the installed plug-in under Xvfb, and qgis_process with the installed Processing
# provider.
#
# As root on a machine without tavimo installed (a fresh CI machine), the packages are
# installed for real with `apt-get install ./*.deb` and removed again at the end. Elsewhere,
# or with TAVIMO_PACKAGE_INSTALL=extract, they are unpacked into a fresh prefix with
# dpkg -x, which leaves the system alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

# Nothing to compile when the suite has just run in build/.
bash scripts/build.sh
cache_value() { sed -n "s/^$1:[A-Z]*=//p" build/CMakeCache.txt; }
if [ "$(cache_value CMAKE_BUILD_TYPE)" != Release ] || [ "$(cache_value CMAKE_INSTALL_PREFIX)" != /usr ]; then
  echo "tavimo: build/ is not the Release build with the prefix /usr that the packages need:" \
    "run scripts/build.sh without -DCMAKE_BUILD_TYPE or -DCMAKE_INSTALL_PREFIX" >&2
  exit 1
fi
[ -f build/lib/qgis/plugins/libtavimoplugin.so ] || {
  echo "tavimo: build/ has no QGIS plug-in, so there is no tavimo-qgis package (scripts/install-deps.sh installs libqgis-dev)" >&2
  exit 1
}
rm -f build/*.deb
(cd build && cpack -G DEB >/dev/null)
packages=(build/tavimo_*.deb build/tavimo-qgis_*.deb)
for package in "${packages[@]}"; do
  [ -f "$package" ] || { echo "tavimo: no package $package was built" >&2; exit 1; }
  echo "== $(dpkg-deb -f "$package" Package) $(dpkg-deb -f "$package" Version): $(dpkg-deb -f "$package" Depends)"
done
# Debian's own checks: no lintian error in either package (warnings are listed, not fatal).
command -v lintian >/dev/null || bash scripts/install-deps.sh
lintian --fail-on error --no-tag-display-limit "${packages[@]}" || {
  echo "tavimo: lintian found errors in the packages (above)" >&2
  exit 1
}
# tavimo-map installs without QGIS: the tavimo package must not ask for it.
if dpkg-deb -f build/tavimo_*.deb Depends | grep -q qgis; then
  echo "tavimo: the tavimo package depends on QGIS" >&2
  exit 1
fi

work=$(realpath -m build/installed)
rm -rf "$work"
mkdir -p "$work"
mode=${TAVIMO_PACKAGE_INSTALL:-auto}
if [ "$mode" = auto ]; then
  if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W tavimo >/dev/null 2>&1 && ! dpkg-query -W tavimo-qgis >/dev/null 2>&1; then
    mode=system
  else
    mode=extract
  fi
fi
if [ "$mode" = system ]; then
  prefix=/
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq "${packages[@]/#/./}" >/dev/null
  trap 'apt-get remove -y -qq tavimo-qgis tavimo >/dev/null' EXIT
else
  prefix=$work/root
  for package in "${packages[@]}"; do dpkg -x "$package" "$prefix"; done
fi
usr=$(realpath -m "$prefix/usr")
echo "== installed ($mode) under $usr"

# Every man page, the copyright files, the changelogs and the user guide are there.
for page in tavimo tavimo-weights tavimo-calc tavimo-run tavimo-map; do
  [ -s "$usr/share/man/man1/$page.1" ] || [ -s "$usr/share/man/man1/$page.1.gz" ] || {
    echo "tavimo: no man page $page(1)" >&2
    exit 1
  }
done
for file in share/doc/tavimo/copyright share/doc/tavimo-qgis/copyright share/doc/tavimo/changelog.gz \
  share/doc/tavimo-qgis/changelog.gz share/tavimo/doc/user-guide.html; do
  [ -s "$usr/$file" ] || { echo "tavimo: $file is not installed" >&2; exit 1; }
done

# The installed command line on a copy of the installed samples.
cp -r "$usr/share/tavimo/samples" "$work/samples"
"$usr/bin/tavimo" run --quiet "$work/samples/analysis.json"
[ -s "$work/samples/suitability.tif" ] || { echo "tavimo: tavimo run wrote no result" >&2; exit 1; }
"$usr/bin/tavimo" weights "$usr/share/tavimo/samples/saaty3.txt" >/dev/null

# The installed tavimo-map offscreen: it starts, finds its AHP command and says so.
QT_QPA_PLATFORM=offscreen "$usr/bin/tavimo-map" --version
QT_QPA_PLATFORM=offscreen timeout 60 "$usr/bin/tavimo-map" --help >/dev/null

# QGIS with the installed plug-in, and qgis_process with the installed provider.
bash "$source_dir/tests/qgis/run/run_qgis.sh" "$usr/lib/qgis/plugins" "$usr/share/tavimo/samples" "$work/qgis-run"
echo "== QGIS ran the wizard with the installed plug-in"
bash "$source_dir/tests/qgis/process/run_qgis_process.sh" "$usr/share/qgis/python/plugins" "$usr/bin/tavimo" \
  "$usr/share/tavimo/samples" "$work/qgis-process"
echo "tavimo: both packages install and work"
