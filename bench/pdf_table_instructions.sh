#!/usr/bin/env bash
# Instructions per document of a 300-line quote PDF and of the plain
# QPainter-on-QPdfWriter baseline drawing the same table (bench_pdf_table),
# counted with callgrind. Each variant runs twice, building 1 and then 4
# documents; the difference divided by 3 is the cost of one document without
# the program's start-up.
#
#   make bench                            # or build build-bench/bench/bench_pdf_table
#   bench/pdf_table_instructions.sh [build-bench]
#
# Needs valgrind (apt-get install valgrind).
set -euo pipefail

build="${1:-build-bench}"
bench="$build/bench/bench_pdf_table"
if ! command -v valgrind >/dev/null; then
  echo "valgrind is needed: apt-get install valgrind" >&2
  exit 1
fi
if [ ! -x "$bench" ]; then
  echo "$bench is not built: make bench" >&2
  exit 1
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

instructions() {  # variant documents
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/$1.$2" \
    "$bench" "--variant=$1" "--documents=$2" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$out/$1.$2"
}

declare -A per
for variant in quote baseline; do
  one="$(instructions "$variant" 1)"
  four="$(instructions "$variant" 4)"
  per[$variant]=$(( (four - one) / 3 ))
  printf '%-9s %15d instructions per document\n' "$variant" "${per[$variant]}"
done
awk -v q="${per[quote]}" -v b="${per[baseline]}" 'BEGIN { printf "ratio     %15.3f\n", q / b }'
