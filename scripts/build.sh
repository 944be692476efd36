#!/usr/bin/env bash
# Configures and builds everything into build/ (binaries in build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
# K19_STRICT=ON (as CI sets it) makes every warning of the program's own code an error.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DK19_STRICT="${K19_STRICT:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
