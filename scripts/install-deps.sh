#!/usr/bin/env bash
# Installs the Debian packages tavimo needs to build, test and run, when any is missing.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache clang-tidy clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgdal-dev gdal-bin python3-gdal python3-jsonschema
  qtbase5-dev libqt5svg5-dev qttranslations5-l10n
  nlohmann-json3-dev
  libqgis-dev qgis
  xvfb xauth fonts-dejavu-core openbox x11-utils xdotool
  qttools5-dev qttools5-dev-tools help2man dpkg-dev file lintian
)
if [ "${TAVIMO_WITH_SANITIZERS:-}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "tavimo: installing ${missing[*]}" >&2
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
