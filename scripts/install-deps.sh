#!/usr/bin/env bash
# Installs the Debian packages the exporter, its tests, benchmarks and fuzz
# targets need (clang with libFuzzer and the sanitizer runtimes: clang and
# libclang-rt-14-dev on Debian 12).
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libsimpleini-dev libasound2-dev libgtest-dev
          libsqlite3-dev libpq-dev postgresql sqlite3
          libbenchmark-dev libcli11-dev xvfb xauth fonts-dejavu-core locales
          dpkg-dev file desktop-file-utils qt6-charts-dev libqt6opengl6-dev
          ccache clang libclang-rt-14-dev lintian qt6-l10n-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
# A locale with a decimal comma, so that the tests see the user's separator
# follow the locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
  sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
