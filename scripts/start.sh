#!/usr/bin/env bash
# Installs, builds and starts the window. On a machine with no settings yet it
# first writes a demo device base to ~/k19demo (choose ~/k19demo/NetQV.ini with
# "Выбрать каталог баз" in the settings panel).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ ! -e build/bin/Export.ini ] && [ -z "${K19EXPORT_HOME:-}" ] && [ ! -e "$HOME/k19demo/NetQV.ini" ]; then
  build/bin/k19demo-base "$HOME/k19demo"
  mkdir -p "$HOME/LOG_TEST"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under xvfb-run" >&2
  exec xvfb-run -a build/bin/k19export
fi
exec build/bin/k19export
