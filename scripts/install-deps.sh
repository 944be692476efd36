#!/usr/bin/env bash
# Installs the Debian packages the exporter, its tests and benchmarks need.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libsimpleini-dev libasound2-dev libgtest-dev
          libbenchmark-dev xvfb xauth fonts-dejavu-core locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
