// A cold MathJax run, the peer of the math row: typesets the MathML of one file into SVG on standard output, set up
// as the stand-in's math panel sets MathJax up.
'use strict';

const fs = require('fs');
const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {RegisterHTMLHandler} = require('mathjax-full/js/handlers/html.js');
const {mathjax} = require('mathjax-full/js/mathjax.js');
const {MathML} = require('mathjax-full/js/input/mathml.js');
const {SVG} = require('mathjax-full/js/output/svg.js');
require('mathjax-full/js/util/entities/all.js');

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const page = mathjax.document('', {InputJax: new MathML(), OutputJax: new SVG({fontCache: 'none'})});
const node = page.convert(fs.readFileSync(process.argv[2], 'utf8'), {em: 16, ex: 8, display: false});
process.stdout.write(adaptor.innerHTML(node) + '\n');
