#!/usr/bin/env bash
# Lays out the page of demo.batch and writes it to out/.
set -euo pipefail
cd "$(dirname "$0")"
pagewell=../build/bin/pagewell

mkdir -p ../out
rm -f ../out/demo.pwd
$pagewell new ../out/demo.pwd
$pagewell batch ../out/demo.pwd demo.batch >/dev/null
$pagewell render ../out/demo.pwd -o ../out/demo.png --dpi 144
echo "Wrote out/demo.png"
