#!/bin/sh
# Checks that every C++ source follows .clang-format (the generated tables
# excepted); prints the files that do not and fails.
# Usage: tools/check_format.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0
for f in $(git ls-files '*.cpp' '*.h' | grep -v 'charset_tables'); do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || { echo "not formatted: $f (clang-format -i $f)"; status=1; }
done
exit $status
