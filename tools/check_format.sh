#!/usr/bin/env bash
# Lists the C++ sources that .clang-format would change; exits 1 when there is any.
# Usage: tools/check_format.sh [clang-format program]
set -euo pipefail
cd "$(dirname "$0")/.."
format=${1:-clang-format}
command -v "$format" >/dev/null || { echo "check_format: $format not found (apt-get install clang-format)"; exit 2; }
differ=0
while IFS= read -r -d '' file; do
  if ! "$format" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    differ=1
  fi
done < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
           'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h')
exit $differ
