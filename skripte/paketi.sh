#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing (a machine that has them all asks nobody).
set -euo pipefail

PAKETI=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev libqt6sql6-mysql libkainjow-mustache-dev
  mariadb-server mariadb-client
  fonts-dejavu-core poppler-utils
  python3 python3-aiosmtpd openssl
)

nedostaju=()
for p in "${PAKETI[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    nedostaju+=("$p")
  fi
done
[[ ${#nedostaju[@]} -eq 0 ]] && exit 0

echo "Installing: ${nedostaju[*]}"
sudo_=""
[[ $(id -u) -eq 0 ]] || sudo_="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_ apt-get update -qq
# The private server is started by the project's scripts; keep the package's
# own service from starting (it may not be able to, and needs not).
if [[ ! -e /usr/sbin/policy-rc.d && $(id -u) -eq 0 ]]; then
  printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d; chmod +x /usr/sbin/policy-rc.d
  trap 'rm -f /usr/sbin/policy-rc.d' EXIT
fi
$sudo_ apt-get install -y -qq --no-install-recommends "${nedostaju[@]}"
