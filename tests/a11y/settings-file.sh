#!/usr/bin/env bash
# Writes a settings file for a desktop walk: the factory file that zolcfg
# writes, with the settings of a small file of changes, one KEY=VALUE a line
# ("#" starts a comment line), put in as "zolcfg set" puts them.
#
#   settings-file.sh ZOLCFG CHANGES OUT
set -euo pipefail
zolcfg=$1 changes=$2 out=$3
settings=()
while IFS= read -r line || [[ -n "$line" ]]; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    settings+=("$line")
done <"$changes"
"$zolcfg" defaults -o "$out.new"
if ((${#settings[@]})); then
    "$zolcfg" set "$out.new" "${settings[@]}"
fi
mv "$out.new" "$out"
