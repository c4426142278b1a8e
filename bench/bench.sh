#!/usr/bin/env bash
# Times each job of the command beside a peer program doing the same work, in this same run, as whole processes, and
# prints one table of ratios. Runs take turns, so that both sides of a ratio meet the same load; each side's time is
# its median. Memory is the peak resident size of the process; interpreters are the Ghostscript and Node.js processes
# that the job started.
#
#     bench/bench.sh [quick]
#
# `quick` makes the inputs a tenth of their size and runs each job once. BENCH_RUNS sets the runs for each job, and
# BENCH_SCALE (a percentage) the size of the inputs; BENCH_ONLY a few of the sections (eps svg print typical opi editor
# math qr items info kept); BENCH_KEEP=1 keeps the folder of inputs and outputs, build/bench.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
pagewell=$root/build/bin/pagewell
source "$here/inputs.sh"

scale=${BENCH_SCALE:-100} runs=${BENCH_RUNS:-3}
if [[ ${1:-} == quick ]]; then
    scale=${BENCH_SCALE:-10} runs=${BENCH_RUNS:-1}
elif (($#)); then
    echo "usage: bench/bench.sh [quick]" >&2
    exit 64
fi
sized() { echo $(($1 * scale / 100 > 1 ? $1 * scale / 100 : 1)); }

work=$root/build/bench
rm -rf "$work"
mkdir -p "$work"
[[ ${BENCH_KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
cd "$work"

# A row measures the work itself unless it is about kept results: no run reads or fills the user's cache.
export PAGEWELL_CACHE=off

gs_draw=(gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4)

# Interpreters started by a job are counted by stand-ins for them, found first on its PATH.
mkdir watch
for program in gs node; do
    printf '#!/bin/sh\necho %s >>"%s/started"\nexec %s "$@"\n' "$program" "$work/watch" "$(command -v $program)" \
        >watch/$program
    chmod +x watch/$program
done

declare -A prepare command times
# job NAME PREPARATION COMMAND: a command to be timed, and one that runs untimed before each of its runs.
job() {
    prepare[$1]=$2 command[$1]=$3
}

fail() {
    echo "bench: $*" >&2
    exit 1
}

run() {
    eval "${prepare[$1]}" >/dev/null 2>"$1.err" || fail "$1: preparing failed: $(tail -3 "$1.err")"
    local start=$EPOCHREALTIME
    eval "${command[$1]}" >/dev/null 2>"$1.err" || fail "$1 failed: $(tail -3 "$1.err")"
    local end=$EPOCHREALTIME
    times[$1]+="$((${end/./} - ${start/./})) "
}

# race NAME...: runs the jobs in turn, as many times as asked.
race() {
    local round name
    for ((round = 0; round < runs; round++)); do
        for name; do run "$name"; done
    done
}

# The median of a job's times, in microseconds.
median() {
    tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

rows=()
row() {
    rows+=("$(printf '| %s | %s | %s | %s | %s | %s |' "$@")")
}

seconds() {
    awk -v t="$1" 'BEGIN { printf "%.3f s", t / 1e6 }'
}

# ratio_row TEXT OURS PEER LIMIT: our median time against the peer's.
ratio_row() {
    local ours peer
    ours=$(median "$2") peer=$(median "$3")
    row "$1" "$(seconds "$ours")" "$(seconds "$peer")" "$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')" \
        "≤ $4" "$(awk -v a="$ours" -v b="$peer" -v l="$4" 'BEGIN { print a / b <= l ? "yes" : "**no**" }')"
}

# watched_rows TEXT NAME: one more run of a job, for its memory and the interpreters it starts.
watched_rows() {
    local megabytes started
    eval "${prepare[$2]}" >/dev/null 2>"$2.err" || fail "$2: preparing failed"
    rm -f watch/started
    (PATH=$work/watch:$PATH && eval /usr/bin/time -f %M -o "$2.memory" "${command[$2]}") >/dev/null 2>"$2.err" ||
        fail "$2 failed: $(tail -3 "$2.err")"
    megabytes=$(($(tail -1 "$2.memory") / 1024))
    started=$( (cat watch/started 2>/dev/null || true) | wc -l)
    row "$1: peak memory" "$megabytes MB" "" "" "≤ 150 MB" "$( ((megabytes <= 150)) && echo yes || echo '**no**')"
    [[ ${3:-} == memory ]] && return
    row "$1: interpreters started" "$started" "" "" "0" "$( ((started == 0)) && echo yes || echo '**no**')"
}

step() {
    echo "bench: $*" >&2
}

# new_document FILE [OPTIONS]: the command that makes it afresh.
new_document() {
    echo "rm -f $1 && $pagewell new $1 ${*:2}"
}

box_size() {
    awk '/^%%BoundingBox:/ { printf "%dx%d", $4 - $2, $5 - $3; exit }' "$1"
}

eps_jobs() {
    step "EPS: a plot and $(sized 30000) paths, placed and drawn at 150 dpi, beside Ghostscript drawing them"
    plot_eps plot.eps
    paths_eps paths.eps "$(sized 30000)"
    for eps in plot paths; do
        size=$(box_size $eps.eps)
        job $eps-place "$(new_document $eps.pwd --size "$size")" "$pagewell place $eps.pwd $eps.eps"
        job $eps-render "" "$pagewell render $eps.pwd -o $eps.png --dpi 150"
        job $eps-gs "" "${gs_draw[*]} -r150 -sOutputFile=$eps-gs.png $eps.eps"
        race $eps-place $eps-render $eps-gs
    done
    ratio_row "\`place\` a gnuplot plot" plot-place plot-gs 2
    ratio_row "\`render\` it at 150 dpi" plot-render plot-gs 2
    ratio_row "\`place\` $(sized 30000) paths" paths-place paths-gs 2
    ratio_row "\`render\` them at 150 dpi" paths-render paths-gs 2
}

svg_jobs() {
    step "SVG: $(sized 20000) shapes drawn at 150 dpi, beside rsvg-convert"
    big_svg big.svg "$(sized 20000)"
    # Placing converts the file once and keeps the conversion, which a later render finds.
    $pagewell new svg.pwd --size 612x792 && env PAGEWELL_CACHE="$work/svg-kept" $pagewell place svg.pwd big.svg >/dev/null
    job svg-render "" "env PAGEWELL_CACHE=$work/svg-kept $pagewell render svg.pwd -o svg.png --dpi 150"
    job svg-rsvg "" "rsvg-convert --dpi-x 150 --dpi-y 150 -b white -o svg-rsvg.png big.svg"
    race svg-render svg-rsvg
    ratio_row "\`render\` an SVG of $(sized 20000) shapes at 150 dpi, after it was placed" svg-render svg-rsvg 1.2
}

# print_beside_cp NAME TEXT LIMIT: NAME.eps placed and printed to a new job, beside cp of it to a new file.
print_beside_cp() {
    $pagewell new "$1.pwd" --size "$(box_size "$1.eps")" && $pagewell place "$1.pwd" "$1.eps" >/dev/null
    job "$1-print" "rm -f $1.ps" "$pagewell print $1.pwd -o $1.ps"
    job "$1-cp" "rm -f $1-copy.eps" "cp $1.eps $1-copy.eps"
    race "$1-print" "$1-cp"
    ratio_row "$2" "$1-print" "$1-cp" "$3"
}

print_jobs() {
    step "Print: an EPS of $(sized 200) MB beside cp"
    image_eps image.eps "$(sized 200)"
    print_beside_cp image "\`print\` an EPS of $(sized 200) MB" 1.2
    # A job that replaces an earlier one of the same name, beside a copy to a new file.
    job image-reprint "test -e image.ps || $pagewell print image.pwd -o image.ps" "$pagewell print image.pwd -o image.ps"
    race image-reprint image-cp
    ratio_row "\`print\` it again over the earlier job" image-reprint image-cp 1.6
    watched_rows "\`print\` an EPS of $(sized 200) MB" image-print
    rm -f image.eps image.ps image-copy.eps

    step "Print: a text EPS of $(sized 200) MB, without counted bytes, beside cp"
    hex_image_eps text.eps "$(sized 200)"
    print_beside_cp text "\`print\` a text EPS of $(sized 200) MB" 1.3
    watched_rows "\`print\` a text EPS of $(sized 200) MB" text-print
    rm -f text.eps text.ps text-copy.eps
}

typical_jobs() {
    step "Typical quality: the plot drawn from its proxy at 150 dpi, beside Ghostscript drawing it"
    plot_eps typical.eps
    $pagewell new typical.pwd --size "$(box_size typical.eps)" && $pagewell place typical.pwd typical.eps >/dev/null
    job typical-render "" "$pagewell render typical.pwd -o typical.png --dpi 150 --quality typical"
    job typical-gs "" "${gs_draw[*]} -r150 -sOutputFile=typical-gs.png typical.eps"
    race typical-render typical-gs
    ratio_row "\`render --quality typical\` of the plot at 150 dpi" typical-render typical-gs 0.15
}

opi_jobs() {
    tiff=($(sized 6000) $(sized 4000))
    step "OPI: a ${tiff[0]} x ${tiff[1]} CMYK TIFF in place of its proxy, beside tiff2ps"
    cmyk_tiff photo.tif "${tiff[@]}"
    opi_eps proxy.eps photo.tif "${tiff[@]}"
    $pagewell new opi.pwd --size "$(box_size proxy.eps)" && $pagewell place opi.pwd proxy.eps --read-opi >/dev/null
    job opi-print "rm -f opi.ps" "$pagewell print opi.pwd -o opi.ps --opi replace"
    job opi-tiff2ps "rm -f tiff2ps.ps" "tiff2ps -3 -O tiff2ps.ps photo.tif"
    race opi-print opi-tiff2ps
    ratio_row "\`print --opi replace\` a ${tiff[0]} x ${tiff[1]} CMYK TIFF" opi-print opi-tiff2ps 2
    watched_rows "\`print --opi replace\` a ${tiff[0]} x ${tiff[1]} CMYK TIFF" opi-print
    rm -f photo.tif opi.ps tiff2ps.ps
}

editor_jobs() {
    step "Image editor: an EPS of $(sized 100) MB placed, beside Ghostscript drawing it"
    editor_eps editor.eps "$(sized 100)"
    job editor-place "$(new_document editor.pwd)" "$pagewell place editor.pwd editor.eps"
    # Ghostscript does not take the file's first line for an EPS's, so it is given the page.
    local page
    page=$(awk '/^%%BoundingBox:/ { print "-dFIXEDMEDIA -dDEVICEWIDTHPOINTS=" $4 " -dDEVICEHEIGHTPOINTS=" $5; exit }' editor.eps)
    job editor-gs "" "${gs_draw[*]} $page -r72 -sOutputFile=editor-gs.png editor.eps"
    race editor-place editor-gs
    ratio_row "\`place\` an image editor's binary EPS of $(sized 100) MB" editor-place editor-gs 0.5
    watched_rows "\`place\` an image editor's binary EPS of $(sized 100) MB" editor-place memory
    rm -f editor.eps editor-gs.png
}

math_jobs() {
    expressions=$(sized 100)
    step "MathML: $expressions expressions in one batch, beside as many cold MathJax runs"
    for ((i = 1; i <= expressions; i++)); do
        mathml math$i.mml $i
        echo "math math$i.mml --at $((i % 10 * 55)),$((i / 10 % 20 * 38))"
    done >math.batch
    job math-batch "$(new_document math.pwd)" "$pagewell batch math.pwd math.batch"
    job math-node "" "for ((i = 1; i <= $expressions; i++)); do node $here/typeset-one.js math\$i.mml; done"
    race math-batch math-node
    ratio_row "$expressions MathML expressions in one \`batch\`" math-batch math-node 0.2
}

qr_jobs() {
    codes=$(sized 200)
    step "QR: $codes codes in one batch, beside as many Ghostscript runs on one code's EPS"
    for ((i = 1; i <= codes; i++)); do echo "qr text 'Code $i' --at $((i % 10 * 60)),$((i / 10 % 13 * 60))"; done >qr.batch
    symbol_eps code.eps
    job qr-batch "$(new_document qr.pwd)" "$pagewell batch qr.pwd qr.batch"
    job qr-gs "" "for ((i = 1; i <= $codes; i++)); do ${gs_draw[*]} -r72 -sOutputFile=code.png code.eps; done"
    race qr-batch qr-gs
    ratio_row "$codes QR codes in one \`batch\`" qr-batch qr-gs 0.3333
}

items_jobs() {
    many=$(sized 2000) few=$(sized 200)
    step "Items: $many and $few items placed, saved, opened and drawn"
    small_eps badge.eps
    for count in $many $few; do
        for ((i = 0; i < count; i++)); do echo "place badge.eps --at $((i % 14 * 42 + 6)),$((i / 14 % 36 * 21 + 6))"; done \
            >items$count.batch
        job items$count "$(new_document items$count.pwd)" \
            "$pagewell batch items$count.pwd items$count.batch && $pagewell render items$count.pwd -o items$count.png"
    done
    race items$many items$few
    ratio_row "$many items placed, saved, opened and drawn, against $few" items$many items$few 12
}

info_jobs() {
    step "info on a small document, beside gs -v"
    small_eps badge.eps
    $pagewell new info.pwd && $pagewell place info.pwd badge.eps >/dev/null && $pagewell qr info.pwd text Info >/dev/null
    job info "" "$pagewell info info.pwd"
    job info-gs "" "gs -v"
    race info info-gs
    ratio_row "\`info\` on a small document" info info-gs 2
}

kept_jobs() {
    step "Kept results: two plots placed and drawn again in a new run, and a page of 40 QR codes, beside Ghostscript"
    plot_eps kept.eps
    local kept=$work/kept size
    size=$(box_size kept.eps)
    # A placing that starts with nothing kept, and so keeps what it made.
    job kept-place "rm -rf $work/kept-place && $(new_document kept-place.pwd --size "$size")" \
        "env PAGEWELL_CACHE=$work/kept-place $pagewell place kept-place.pwd kept.eps"
    $pagewell new kept.pwd --size "$size" && env PAGEWELL_CACHE="$kept" $pagewell place kept.pwd kept.eps >/dev/null
    job kept-render "" "env PAGEWELL_CACHE=$kept $pagewell render kept.pwd -o kept.png --dpi 150"
    job kept-gs "" "${gs_draw[*]} -r150 -sOutputFile=kept-gs.png kept.eps"
    race kept-place kept-render kept-gs
    ratio_row "\`place\` a gnuplot plot, with nothing kept" kept-place kept-gs 1.3
    ratio_row "\`render\` it again at 150 dpi, in a new run" kept-render kept-gs 0.5

    # A denser plot, whose quads touch one another, drawn again from what its placing kept.
    dense_plot_eps dense.eps
    $pagewell new dense.pwd --size "$(box_size dense.eps)" &&
        env PAGEWELL_CACHE="$kept" $pagewell place dense.pwd dense.eps >/dev/null
    job dense-render "" "env PAGEWELL_CACHE=$kept $pagewell render dense.pwd -o dense.png --dpi 150"
    job dense-gs "" "${gs_draw[*]} -r150 -sOutputFile=dense-gs.png dense.eps"
    race dense-render dense-gs
    ratio_row "\`render\` an 80 x 80 pm3d plot again at 150 dpi, in a new run" dense-render dense-gs 0.5

    # The interpreter that the codes are made with is the one that is watched.
    for ((i = 0; i < 40; i++)); do echo "qr text 'Kept $i' --at $((i % 8 * 75)),$((i / 8 * 75))"; done >kept-qr.batch
    $pagewell new kept-qr.pwd && (PATH=$work/watch:$PATH && env PAGEWELL_CACHE="$kept" $pagewell batch kept-qr.pwd kept-qr.batch) >/dev/null
    job kept-qr-render "" "env PAGEWELL_CACHE=$kept $pagewell render kept-qr.pwd -o kept-qr.png"
    watched_rows "\`render\` a page of 40 QR codes" kept-qr-render
}

for section in ${BENCH_ONLY:-eps svg print typical opi editor math qr items info kept}; do
    "${section}_jobs"
done

echo "Each time is the median of $runs runs; inputs at $scale % of their full size."
((scale == 100)) || echo "The limits are for the full sizes: at others the fixed costs weigh differently."
echo
echo "| Job | Ours | Peer | Ratio | Limit | Holds |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
