#!/usr/bin/env bash
# Fails, naming each symbol, when a game library below the shell holds writable data of its own:
# nm's classes B, b, D and d. Left out are what is read-only once the program is loaded (the
# .data.rel.ro sections: constant tables with addresses in them, vtables, typeinfo) and the
# symbols a sanitizer or coverage build adds. Usage: check_writable_data.sh LIBRARY...
set -euo pipefail
found=0
for library in "$@"; do
  hits=$(nm -C -f sysv "$library" | awk -F'|' '
    NF >= 7 {
      name = $1; sub(/[ \t]+$/, "", name)
      class = $3; gsub(/[ \t]/, "", class)
      section = $7; gsub(/[ \t]/, "", section)
      if (class !~ /^[BbDd]$/) next
      if (section ~ /^\.data\.rel\.ro/) next
      if (name ~ /^(vtable|typeinfo|VTT|construction vtable) for /) next
      if (name ~ /^__(asan|ubsan|sancov|odr_asan|llvm|profc|profd|unnamed_)/ || section ~ /^(__sancov|\.bss\.__sancov|__llvm)/) next
      print "  " name " (" class ", " section ")"
    }' | sort -u)
  if [ -n "$hits" ]; then
    echo "$(basename "$library") holds writable data:"
    echo "$hits"
    found=1
  fi
done
if [ "$found" -ne 0 ]; then
  echo "Records belong to the shell and are handed down; a cache is a member of what uses it, a constant list constexpr."
  exit 1
fi
echo "no writable data in $# game libraries"
