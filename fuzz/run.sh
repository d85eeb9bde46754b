#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a number of seconds each, starting from the seed
# inputs in fuzz/seeds/<target>/ and the corpus kept from earlier runs in BUILD/corpus/<target>/.
# Inputs that crash, hang (over 2 s; 10 s for whole papers) or use more than 512 MB are kept in BUILD/findings/<target>/;
# the script fails when there are any. Prints the executions of each target.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET…]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:-60}
shift 2 || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0

failed=0
printf '%-22s %12s %10s  %s\n' target executions corpus findings
for t in "${targets[@]}"; do
  program="$build/fuzz/$t"
  if [ ! -x "$program" ]; then
    echo "$t: not built ($program)" >&2
    failed=1
    continue
  fi
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds=()
  [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  max_len=65536
  timeout=2
  case $t in
    fuzz_formula) dict=(-dict=fuzz/dict/formula.dict) ;;
    fuzz_hinditext|fuzz_patterns|fuzz_paste) dict=() ;;
    *) dict=(-dict=fuzz/dict/json.dict) ;;
  esac
  case $t in
    # The built-in papers themselves are the seeds of the paper reader.
    # Whole papers of up to a megabyte run slower under the sanitizers than the 2 s kept for others.
    fuzz_paper) seeds+=(content/papers/word content/papers/excel); max_len=1048576; timeout=10 ;;
    fuzz_word_document|fuzz_sheet_document) max_len=262144 ;;
  esac
  log="$build/findings/$t.log"
  "$program" "${dict[@]}" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=512 -malloc_limit_mb=512 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-22s %12s %10s  %s\n' "$t" "${runs:-?}" "$(find "$corpus" -type f | wc -l)" "$found"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "  $t: stopped with status $status; see $log and $findings" >&2
    failed=1
  fi
done
exit $failed
