#!/usr/bin/env bash
# Lays out the page of demo.batch in out/: the picture demo.png, the print job demo.ps and the plate demo-gold.ps.
# The first argument, when given, is another folder to write into.
set -euo pipefail
examples=$(cd "$(dirname "$0")" && pwd)
bin=${PAGEWELL_BIN:-$examples/../build/bin}
out=${1:-$examples/../out}
pagewell() { "$bin/pagewell" "$@"; }

mkdir -p "$out/art"
cd "$out"
rm -f demo.pwd art/card.pwd
cp "$examples"/art/* art/
"$bin/demo_art" art

pagewell new art/card.pwd --size 120x120
pagewell paste art/card.pwd art/card.eps >/dev/null

pagewell new demo.pwd --size 792x612
pagewell batch demo.pwd "$examples/demo.batch" >/dev/null
qr=$(pagewell qr demo.pwd url https://example.org --swatch Gold --at 488,336)
pagewell resize demo.pwd "$qr" 104x104
math=$(pagewell math demo.pwd art/gauss.mml --at 626,371)
pagewell set demo.pwd "$math" "font size" 9
pagewell render demo.pwd -o demo.png --dpi 144
pagewell print demo.pwd -o demo.ps
pagewell print demo.pwd -o demo-gold.ps --plate Gold
echo "Wrote $(pwd)/demo.png, demo.ps and demo-gold.ps"
