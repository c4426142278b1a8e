// MathML to an SVG document that stands alone, through MathJax.
'use strict';

const {liteAdaptor} = require('mathjax-full/js/adaptors/liteAdaptor.js');
const {HTMLDocument} = require('mathjax-full/js/handlers/html/HTMLDocument.js');
const {MathML} = require('mathjax-full/js/input/mathml.js');
const {MathMLCompile} = require('mathjax-full/js/input/mathml/MathMLCompile.js');
const {AbstractMmlNode} = require('mathjax-full/js/core/MmlTree/MmlNode.js');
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

/** Why the MathML cannot be typeset, in our words; whatever else is thrown is MathJax's own. */
class Refusal extends Error {}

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

// Text longer than this is shortened where a refusal quotes it.
const QUOTED_LENGTH = 20;

function quote(text) {
    const trimmed = text.trim();
    return `"${trimmed.length > QUOTED_LENGTH ? `${trimmed.slice(0, QUOTED_LENGTH)}...` : trimmed}"`;
}

class TextAttributesCompile extends MathMLCompile {
    addAttributes(mml, node) {
        super.addAttributes(mml, node);
        for (const {name, value} of this.adaptor.allAttributes(node))
            if (typeof mml.attributes.getExplicit(name) === 'boolean' && !BOOLEAN_ATTRIBUTES.has(name))
                mml.attributes.set(name, value);
    }

    addText(mml, child) {
        const text = this.adaptor.value(child);
        const takesText = (mml.isToken || mml.getProperty('isChars')) && mml.arity;
        // A misplaced child's text comes to the parent, so the element is named as it stands in the MathML.
        const holder = this.adaptor.kind(this.adaptor.parent(child));
        if (!takesText && /\S/.test(text))
            throw new Refusal(`its <${holder}> element holds the text ${quote(text)}, which only a token element may`);
        super.addText(mml, child);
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

// A glyph is drawn as its alternative text. Chosen by its index in a font, it needs a font that is seldom there, and
// the index may be a character that SVG cannot hold; an image that it names, at any address, is never fetched.
function drawGlyphsAsText(math) {
    for (const glyph of descendantsOf(math).filter(node => adaptor.kind(node) === 'mglyph')) {
        if (!adaptor.hasAttribute(glyph, 'alt') && adaptor.hasAttribute(glyph, 'src'))
            throw new Refusal('an <mglyph> has no alt text to draw in place of its image, which is never fetched');
        if (!adaptor.hasAttribute(glyph, 'alt'))
            throw new Refusal('an <mglyph> names neither an image nor the text to draw in its place');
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

// MathJax knows the elements of presentation MathML; others, such as those of content MathML, it cannot lay out.
function refuseUnknownElements(math) {
    for (const node of descendantsOf(math)) {
        const kind = adaptor.kind(node);
        if (!page.mmlFactory.getNodeClass(kind.replace(/^.*:/, '')))
            throw new Refusal(`its <${kind}> element is not one of presentation MathML`);
    }
}

// The number at the start of a length, as MathJax reads it; a length without one counts as one.
const LEADING_NUMBER = /^\s*([-+]?(?:\.\d+|\d+(?:\.\d*)?))/;
const WHOLE_NUMBER = /^\s*[-+]?\d+\s*$/;

const FONT_SIZE_IN_STYLE = /(?:^|;)\s*font-size\s*:\s*([^;]*)/i;

// A size of zero or less, or a script level or a script size multiplier that is no number, would scale the
// expression to nothing or without end. Each attribute that sets a size is asked, the older fontsize and the style's
// font-size too.
function refuseSizesThatCannotBe(math) {
    for (const node of [math, ...descendantsOf(math)]) {
        const named = name => adaptor.hasAttribute(node, name) ? String(adaptor.getAttribute(node, name)) : null;
        const element = `its <${adaptor.kind(node)}> element`;
        const sizes = [['mathsize', named('mathsize')], ['fontsize', named('fontsize')],
            ['font-size', FONT_SIZE_IN_STYLE.exec(named('style') ?? '')?.[1] ?? null]];
        for (const [name, size] of sizes)
            if (size !== null && Number(LEADING_NUMBER.exec(size)?.[1] ?? 1) <= 0)
                throw new Refusal(`the ${name} ${quote(size)} of ${element} is not larger than zero`);
        const level = named('scriptlevel'), multiplier = named('scriptsizemultiplier');
        if (level !== null && !WHOLE_NUMBER.test(level))
            throw new Refusal(`the scriptlevel ${quote(level)} of ${element} is not a whole number`);
        if (multiplier !== null && !(Number(multiplier) > 0))
            throw new Refusal(
                `the scriptsizemultiplier ${quote(multiplier)} of ${element} is not a number larger than zero`);
    }
}

input.mmlFilters.add(({data}) => {
    refuseUnknownElements(data);
    refuseSizesThatCannotBe(data);
    drawGlyphsAsText(data);
    removeEmptySemantics(data);
});

// MathJax's own words are no help to the user, beyond the element that it was at.
function noteNodeOfFaults(object, methods, nodeOf) {
    for (const name of methods) {
        const method = object[name];
        object[name] = function (...args) {
            try {
                return method.apply(this, args);
            } catch (error) {
                if (error instanceof Error && !(error instanceof Refusal))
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
        if (error instanceof Refusal)
            throw error;
        let node = error?.node;
        while (node && (node.isInferred || node.kind === 'text'))
            node = node.parent;
        throw new Refusal(couldNotLayOut(node));
    }
}

function couldNotLayOut(node) {
    return `MathJax could not lay out ${node ? `its <${node.kind}> element` : 'the expression'}`;
}

// MathJax typesets its complaint in place of an element that stands where it may not, or has the wrong children.
// Each complaint notes that element, so that the refusal can say what is wrong with it.
const complain = AbstractMmlNode.prototype.mError;
AbstractMmlNode.prototype.mError = function (message, ...rest) {
    const fault = {node: this, parent: this.parent, message};
    const merror = complain.call(this, message, ...rest);
    merror?.setProperty('fault', fault);
    return merror;
};

const COUNTS = ['none', 'one', 'two', 'three'];

function count(number) {
    return COUNTS[number] ?? String(number);
}

// MathJax names the elements that an element may stand in: "mtd can only be a child of an mtr or mlabeledtr".
const PARENTS = /(?:can only|must) be a child of (?:an? )?(\w+(?: or \w+)*)$/;

function parentsOf(message) {
    return PARENTS.exec(message)[1].split(' or ').map(kind => `<${kind}>`).join(' or ');
}

const COMPLAINTS = [
    [/^Wrong number of children/, ({node}) => node.arity === 1 ?
        `its <${node.kind}> element holds no element` :
        `its <${node.kind}> element must hold ${count(node.arity)} elements, not ${count(node.childNodes.length)}`],
    [/can only appear once/, ({node, parent}) => `its <${parent.kind}> element holds more than one <${node.kind}>`],
    [PARENTS, ({node, message}) => `its <${node.kind}> element stands outside an ${parentsOf(message)} element`],
];

function refuseFaults(root) {
    if (root.childNodes[0].childNodes.length === 0)
        throw new Refusal('the expression is empty');
    root.walkTree(node => {
        if (!node.attributes?.getExplicit('data-mjx-message'))
            return;
        const fault = node.getProperty('fault');
        const words = COMPLAINTS.find(([pattern]) => pattern.test(fault?.message ?? ''))?.[1];
        throw new Refusal(words ? words(fault) : couldNotLayOut(fault?.node));
    });
}

// An expression that fills its line has neither a width nor a view box; it gets the least width that holds it.
function sizeOf(svg) {
    const fillsLine = !adaptor.hasAttribute(svg, 'viewBox');
    const width = parseFloat(fillsLine ? adaptor.getStyle(svg, 'min-width') : adaptor.getAttribute(svg, 'width'));
    const height = parseFloat(adaptor.getAttribute(svg, 'height'));
    if (!(Math.max(width, height) * POINTS_PER_EX <= MOST_POINTS))
        throw new Refusal(`it would be larger than ${MOST_POINTS} points`);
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
        throw new Refusal('it holds a character that XML forbids');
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
