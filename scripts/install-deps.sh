#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmor need.
# Safe to run again: packages already present are skipped quickly.
set -euo pipefail

# One package a line, so that additions merge without conflicts.
packages=(
  build-essential
  cmake
  ninja-build
  ccache
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-translations-l10n
  libqt6sql6-mysql
  libqt6sql6-sqlite
  libgl-dev
  qt6-charts-dev
  libqt6opengl6-dev   # Qt Charts finds Qt6::OpenGL through it; Debian does not pull it in
  libsodium-dev
  libxlsxwriter-dev
  libminizip-dev
  libbenchmark-dev
  mariadb-server
  mariadb-client
  sqlite3
  xdg-utils
  fonts-dejavu-core
  libreoffice-writer-nogui
  libreoffice-calc-nogui
  poppler-utils       # pdftotext: the tests read back the text of the PDFs Velmor draws
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# Keep the package scripts from starting a system-wide database server:
# Velmor's tests start their own private one. A policy file that is there
# already (Debian container images ship one) is left as it is.
policy=${VELMOR_POLICY_RC_D:-/usr/sbin/policy-rc.d}
created_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod +x "$policy"
  created_policy=1
fi
cleanup() {
  local status=$?
  if [ "$created_policy" = 1 ]; then
    $SUDO rm -f "$policy" || true
  fi
  return "$status"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
