#!/usr/bin/env bash
# The README's command-line example, run as a newcomer would: a demo base,
# an export of all four archives, and the exit status and files it promises.
set -euo pipefail
demo_base=$1
cli=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$demo_base" "$dir/k19demo" >/dev/null
mkdir -p "$dir/k19demo/out"
"$cli" --settings-dir "$dir/k19demo" --netqv "$dir/k19demo/NetQV.ini" \
    --out "$dir/k19demo/out" --archives day,hour,error,edit --quiet
# 4 network modules and 1 logger device, 4 archives each.
count=$(ls "$dir/k19demo/out" | grep -c '\.csv$')
[ "$count" -eq 20 ] || { echo "expected 20 CSV files, found $count"; exit 1; }
[ -z "$(ls "$dir/k19demo/out" | grep -v '\.csv$' || true)" ] || { echo "files other than .csv left"; exit 1; }

# A wrong option and a missing export directory are refused with status 2.
set +e
"$cli" --bogus 2>/dev/null; [ $? -eq 2 ] || { echo "--bogus did not give 2"; exit 1; }
"$cli" --settings-dir "$dir/k19demo" --netqv "$dir/k19demo/NetQV.ini" --out "$dir/none" --quiet 2>/dev/null
[ $? -eq 2 ] || { echo "a missing export directory did not give 2"; exit 1; }
"$cli" --help | grep -q '^usage: k19export-cli' || { echo "no usage line"; exit 1; }

# The data check of the same base: clean, a header and 5 modules × 2 archives.
"$cli" --settings-dir "$dir/k19demo" --netqv "$dir/k19demo/NetQV.ini" \
    --archives day,hour --check --check-format csv > "$dir/check.csv"
[ $? -eq 0 ] || { echo "the check of the demo base did not give 0"; exit 1; }
[ "$(wc -l < "$dir/check.csv")" -eq 11 ] || { echo "expected 11 check lines"; exit 1; }
echo "README example: 20 files, refusals with status 2, a clean check"
