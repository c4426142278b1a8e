#!/usr/bin/env bash
# Runs every fuzz target of the build folder for so many seconds, at most six side by side, from the seed corpus that
# fuzz_seeds writes and the corpus that earlier runs grew. A hang, a crash, a leak and a single allocation of more than
# 512 MB are findings; the inputs that make them are kept in BUILD/fuzz-findings/TARGET/.
# usage: fuzz/run-targets.sh BUILD SECONDS [TARGET...], by default every target that is built
set -euo pipefail
build=$(realpath "$1")
seconds=$2
shift 2
targets=("$@")
if ! ((${#targets[@]})); then
    for program in "$build"/bin/*_fuzz; do
        targets+=("$(basename "${program%_fuzz}")")
    done
fi

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/bin/fuzz_seeds" "$seeds"

run_target() {
    local target=$1 build=$2 seconds=$3
    local corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target" log="$build/fuzz-logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")" "$build/fuzz-seeds/$target"
    local status=0
    # Each target runs in a folder of its own, where libFuzzer leaves nothing behind but its findings. The link puts
    # libFuzzer's C++ library before the shared ASan runtime, which intercepts nothing of it. No input is kept in the
    # user's cache.
    (cd "$findings" && PAGEWELL_CACHE=off ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/bin/${target}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -malloc_limit_mb=512 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$build/fuzz-seeds/$target" \
        </dev/null >"$log" 2>&1) || status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf '%-20s %8s s %12s runs  %s\n' "$target" "$seconds" "${runs:-?}" \
        "$( ((status == 0)) && echo clean || echo "FINDING (exit $status), see $log")"
    return "$status"
}
export -f run_target

printf '%s\n' "${targets[@]}" | xargs -P 6 -I{} bash -c 'run_target "$@"' _ {} "$build" "$seconds"
