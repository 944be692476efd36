#!/usr/bin/env bash
# Every option that k19export-cli --help lists is described in its man page.
set -euo pipefail
cli=$1
man_page=$2
missing=0
for option in $("$cli" --help | grep -oE '^\s+--[a-z-]+' | tr -d ' '); do
  escaped=${option//-/\\\\-}
  grep -qE "^\.B[I]? $escaped( |$)" "$man_page" || { echo "man page lacks $option"; missing=1; }
done
exit $missing
