// MathML to an SVG document that stands alone, through MathJax.
'use strict';

const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {HTMLDocument} = require('mathjax-full/js/handlers/html/HTMLDocument.js');
const {MathML} = require('mathjax-full/js/input/mathml.js');
const {MathMLCompile} = require('mathjax-full/js/input/mathml/MathMLCompile.js');
const {SVG} = require('mathjax-full/js/output/svg.js');
const {SVGmaction} = require('mathjax-full/js/output/svg/Wrappers/maction.js');
// Without these MathJax would try to load a named entity when it meets one.
require('mathjax-full/js/util/entities/all.js');
const {addElementIDs, normalize} = require('./markup.js');

const POINTS_PER_EX = 7.155;
const METRICS = {em: 16, ex: 8, display: false};
const UNITS_PER_EM = 1000;
// The SVG renderer reports bounds as 16.16 fixed-point numbers.
const MOST_POINTS = 32767;
const NOT_XML = /[^\t\n\r -\ud7ff\ue000-\ufffd\u{10000}-\u{10ffff}]/u;

// What MathJax leaves to the style sheet of a web page.
const STYLES = [
    '[data-line],[data-frame]{stroke-width:70px;fill:none}',
    '.mjx-dashed{stroke-dasharray:140}',
    '.mjx-dotted{stroke-linecap:round;stroke-dasharray:0,140}',
    '[data-mml-node=mtable] svg{overflow:visible}',
    '[data-mml-node=merror]>g{fill:red;stroke:red}',
    '[data-background]{fill:yellow;stroke:none}',
].join('');

/** Keeps the tree of boxes that the last expression was laid out in. */
class MeasuredSVG extends SVG {
    createRoot(wrapper) {
        this.rootWrapper = wrapper;
        return super.createRoot(wrapper);
    }
}

// MathJax reads "true" and "false" as booleans in every attribute; in all others they are text, such as the
// characters of a fence's separators, a length or a name, and a boolean there breaks MathJax.
const BOOLEAN_ATTRIBUTES = new Set(['accent', 'accentunder', 'bevelled', 'displaystyle', 'equalcolumns', 'equalrows',
    'fence', 'largeop', 'movablelimits', 'separator', 'stretchy', 'symmetric']);

class TextAttributesCompile extends MathMLCompile {
    addAttributes(mml, node) {
        super.addAttributes(mml, node);
        for (const {name, value} of this.adaptor.allAttributes(node))
            if (typeof mml.attributes.getExplicit(name) === 'boolean' && !BOOLEAN_ATTRIBUTES.has(name))
                mml.attributes.set(name, value);
    }
}

// Nobody clicks on paper: an maction just shows its selected child.
SVGmaction.prototype.setEventHandler = () => {};

const adaptor = liteAdaptor();
const input = new MathML({MathMLCompile: new TextAttributesCompile()});
const output = new MeasuredSVG({fontCache: 'none'});
const page = new HTMLDocument(adaptor.parse(''), adaptor, {InputJax: input, OutputJax: output});

const TOKENS = new Set(['mi', 'mn', 'mo', 'ms', 'mtext']);

function descendantsOf(node) {
    return adaptor.childNodes(node).flatMap(child => child.kind === '#text' ? [] : [child, ...descendantsOf(child)]);
}

// A glyph chosen by its index in a font is drawn as its alternative text: the font is seldom there, and the index
// may be a character that SVG cannot hold.
function drawGlyphsAsText(math) {
    for (const glyph of descendantsOf(math).filter(node => adaptor.kind(node) === 'mglyph')) {
        if (adaptor.hasAttribute(glyph, 'src'))
            continue;
        if (!adaptor.hasAttribute(glyph, 'alt'))
            throw new Error('an <mglyph> names neither an image nor the text to draw in its place');
        const text = adaptor.text(adaptor.getAttribute(glyph, 'alt'));
        const inToken = TOKENS.has(adaptor.kind(adaptor.parent(glyph)));
        adaptor.replace(inToken ? text : adaptor.node('mtext', {}, [text]), glyph);
    }
}

// What a semantics element shows is its first child; without the annotations, it may have none.
function removeEmptySemantics(math) {
    for (const semantics of descendantsOf(math).filter(node => adaptor.kind(node) === 'semantics').reverse())
        if (!adaptor.childNodes(semantics).some(child => child.kind !== '#text'))
            adaptor.remove(semantics);
}

input.mmlFilters.add(({data}) => {
    drawGlyphsAsText(data);
    removeEmptySemantics(data);
});

// MathJax's own faults are no help to the user, beyond the element that it was at.
const FAULTS = [TypeError, RangeError, ReferenceError];

function noteNodeOfFaults(object, methods, nodeOf) {
    for (const name of methods) {
        const method = object[name];
        object[name] = function (...args) {
            try {
                return method.apply(this, args);
            } catch (error) {
                if (FAULTS.some(kind => error instanceof kind))
                    error.node ??= nodeOf(this);
                throw error;
            }
        };
    }
}

const createNode = page.mmlFactory.create.bind(page.mmlFactory);
page.mmlFactory.create = (...args) => {
    const node = createNode(...args);
    noteNodeOfFaults(node, ['setInheritedAttributes', 'setChildInheritedAttributes'], mml => mml);
    return node;
};
const wrapNode = output.factory.wrap.bind(output.factory);
output.factory.wrap = (...args) => {
    const wrapper = wrapNode(...args);
    noteNodeOfFaults(wrapper, ['toSVG', 'computeBBox'], svg => svg.node);
    return wrapper;
};

function convert(mathML) {
    try {
        return page.convert(mathML, METRICS);
    } catch (error) {
        if (!FAULTS.some(kind => error instanceof kind))
            throw error;
        let node = error.node;
        while (node && (node.isInferred || node.kind === 'text'))
            node = node.parent;
        throw new Error(`MathJax could not lay out ${node ? `its <${node.kind}> element` : 'the expression'}`);
    }
}

// MathJax typesets its complaint in place of an element with the wrong children.
function refuseFaults(root) {
    if (root.childNodes[0].childNodes.length === 0)
        throw new Error('the expression is empty');
    root.walkTree(node => {
        const complaint = node.attributes?.getExplicit('data-mjx-message');
        if (complaint)
            throw new Error(complaint);
    });
}

// An expression that fills its line has neither a width nor a view box; it gets the least width that holds it.
function sizeOf(svg) {
    const fillsLine = !adaptor.hasAttribute(svg, 'viewBox');
    const width = parseFloat(fillsLine ? adaptor.getStyle(svg, 'min-width') : adaptor.getAttribute(svg, 'width'));
    const height = parseFloat(adaptor.getAttribute(svg, 'height'));
    if (!(Math.max(width, height) * POINTS_PER_EX <= MOST_POINTS))
        throw new Error(`it would be larger than ${MOST_POINTS} points`);
    if (fillsLine)
        adaptor.setAttribute(svg, 'viewBox', `0 0 ${width * METRICS.ex} ${height * METRICS.ex}`);
    return {width, height};
}

// The serialiser escapes only the quotation marks of an attribute.
function escapeAttributes(element) {
    for (const {name, value} of adaptor.allAttributes(element))
        if (/[&<]/.test(value))
            adaptor.setAttribute(element, name, value.replace(/&/g, '&amp;').replace(/</g, '&lt;'));
    adaptor.childNodes(element).filter(child => child.attributes).forEach(escapeAttributes);
}

// A renderer has its own idea of an ex, so the viewport is given in points.
function standAlone(svg, width, height) {
    adaptor.setAttribute(svg, 'width', `${(width * POINTS_PER_EX).toFixed(4)}pt`);
    adaptor.setAttribute(svg, 'height', `${(height * POINTS_PER_EX).toFixed(4)}pt`);
    adaptor.append(svg, adaptor.node('style', {}, [adaptor.text(STYLES)]));
    escapeAttributes(svg);
    const text = adaptor.serializeXML(svg);
    if (NOT_XML.test(text))
        throw new Error('it holds a character that XML forbids');
    return text;
}

function viewBoxOf(svg) {
    const [left, top, width, height] = adaptor.getAttribute(svg, 'viewBox').split(' ').map(Number);
    return {left, top, width, height};
}

const STEPS = {
    translate: ([x, y], dx, dy = 0) => [x + dx, y + dy],
    scale: ([x, y], sx, sy = sx) => [x * sx, y * sy],
    matrix: ([x, y], a, b, c, d, e, f) => [a * x + c * y + e, b * x + d * y + f],
};

// A table with labels lies in a viewport of its own, as large as the root's, which it fills in height.
function outOfViewport([x, y], viewport, root) {
    const inner = viewBoxOf(viewport), outer = viewBoxOf(root);
    const scale = outer.height / inner.height;
    const share = {xMin: 0, xMax: 1}[adaptor.getAttribute(viewport, 'preserveAspectRatio')?.slice(0, 4)] ?? 0.5;
    return [(x - inner.left) * scale + (outer.width - inner.width * scale) * share, (y - inner.top) * scale];
}

function toRootSpace(element, svg, point) {
    for (let node = element; node && node !== svg; node = adaptor.parent(node)) {
        if (adaptor.kind(node) === 'svg' && adaptor.hasAttribute(node, 'viewBox'))
            point = outOfViewport(point, node, svg);
        const transform = adaptor.getAttribute(node, 'transform') ?? '';
        const steps = [...transform.matchAll(/(translate|scale|matrix)\((.*?)\)/g)];
        for (const [, step, operands] of steps.reverse())
            point = STEPS[step](point, ...operands.split(/[ ,]+/).map(Number));
    }
    return point;
}

function measure(wrapper, svg, width) {
    const view = viewBoxOf(svg);
    const scale = width * POINTS_PER_EX / view.width;
    const {w, h, d} = wrapper.getBBox();
    const [left, top] = toRootSpace(wrapper.element, svg, [0, h * UNITS_PER_EM]);
    const [right, bottom] = toRootSpace(wrapper.element, svg, [w * UNITS_PER_EM, -d * UNITS_PER_EM]);
    return {
        left: (left - view.left) * scale,
        top: (top - view.top) * scale,
        width: (right - left) * scale,
        height: (bottom - top) * scale,
    };
}

function measureElements(wrapper, svg, width) {
    const id = wrapper.node.attributes?.getExplicit('data-id');
    const own = id !== undefined && wrapper.element ? [{id: String(id), box: measure(wrapper, svg, width)}] : [];
    return own.concat(wrapper.childNodes.flatMap(child => measureElements(child, svg, width)));
}

function typeset(mathML) {
    const svg = adaptor.firstChild(convert(normalize(mathML)));
    const root = output.rootWrapper;
    refuseFaults(root.node);
    const {width, height} = sizeOf(svg);
    const text = standAlone(svg, width, height);
    return {mathML, svg: text, width, height, measureElements: () => measureElements(root, svg, width)};
}

exports.POINTS_PER_EX = POINTS_PER_EX;

/**
 * The SVG text with its width and height in ex, and a function that lists the box in points of each element with an id.
 * With `linkElements` every element is given one; `mathML` is the text that was typeset. Throws for MathML that is
 * empty, malformed or too large.
 */
exports.typeset = (mathML, {linkElements = false} = {}) => {
    try {
        return typeset(linkElements ? addElementIDs(mathML) : mathML);
    } catch (error) {
        throw new Error(`The MathML cannot be typeset: ${error.message}.`);
    }
};
