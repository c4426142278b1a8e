// Works on the text of MathML, so that references and layout stay as their author wrote them.
'use strict';

const NAME = String.raw`[A-Za-z_][\w:.-]*`;
const ATTRIBUTE = new RegExp(String.raw`\s+(${NAME})\s*=\s*("[^"]*"|'[^']*')`, 'g');
const TOKEN = new RegExp([
    String.raw`(?<aside><!--[^]*?-->|<\?[^]*?\?>|<!DOCTYPE[^>]*>)`,
    String.raw`<!\[CDATA\[(?<data>[^]*?)\]\]>`,
    String.raw`<\/(?<end>${NAME})\s*>`,
    String.raw`<(?<start>${NAME})(?<attributes>(?:${ATTRIBUTE.source})*)\s*(?<empty>\/?)>`,
    '[^<]+',
].join('|'), 'y');

function* tokensOf(text) {
    for (let at = 0; at < text.length;) {
        TOKEN.lastIndex = at;
        const match = TOKEN.exec(text);
        if (!match)
            throw new Error(`a tag is broken at character ${at + 1}`);
        at += match[0].length;
        yield {...match.groups, text: match[0]};
    }
}

function attributesOf(token) {
    return new Map([...token.attributes.matchAll(ATTRIBUTE)].map(([, name, quoted]) => [name, quoted]));
}

// MathJax's parser closes these by itself, as HTML does, and would fail on their end tags.
const {SELF_CLOSING} = require('mathjax-full/js/adaptors/lite/Parser.js').LiteParser;

// MathJax copies unknown attributes into the SVG, where one with a prefix would not be well-formed. It also lays out
// an element differently when it has an id, so ids travel under another name.
function startTagForMathJax(token) {
    const attributes = [...attributesOf(token)]
        .filter(([name]) => !name.includes(':'))
        .map(([name, quoted]) => ` ${name === 'id' ? 'data-id' : name}=${quoted}`);
    const end = token.empty && !SELF_CLOSING[token.start] ? `</${token.start}>` : '';
    return `<${token.start}${attributes.join('')}>${end}`;
}

// Annotations say what an expression means, for other programs; they are not drawn. Whatever they hold is left out
// unseen, so that no foreign markup reaches MathJax.
const UNDRAWN = new Set(['annotation', 'annotation-xml']);

function textForMathJax(token) {
    if (token.start)
        return startTagForMathJax(token);
    if (token.end)
        return SELF_CLOSING[token.end] ? '' : token.text;
    if (token.data !== undefined)
        return token.data.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    return token.aside ? '' : token.text;
}

/**
 * The elements and text of the MathML, as MathJax takes them, without annotations. Unlike MathJax, this throws for
 * unmatched tags.
 */
exports.normalize = mathML => {
    const open = [];
    let text = '', undrawnFrom = null;
    for (const token of tokensOf(mathML)) {
        const depth = open.length;
        if (token.start && !token.empty)
            open.push(token.start);
        if (token.end && open.pop() !== token.end)
            throw new Error(`</${token.end}> does not close the element that is open`);
        const startsUndrawn = token.start && UNDRAWN.has(token.start);
        if (undrawnFrom === null && !startsUndrawn)
            text += textForMathJax(token);
        if (undrawnFrom === null && startsUndrawn && !token.empty)
            undrawnFrom = depth;
        else if (token.end && open.length === undrawnFrom)
            undrawnFrom = null;
    }
    if (open.length)
        throw new Error(`<${open.pop()}> is not closed`);
    return text.trim();
};

/** The MathML with an id on every element; those that it has stay. */
exports.addElementIDs = mathML => {
    const tokens = [...tokensOf(mathML)];
    const taken = new Set(tokens.map(token => token.start && attributesOf(token).get('id')?.slice(1, -1)));
    let count = 0;
    const newID = () => {
        while (taken.has(`mml-${++count}`));
        return `mml-${count}`;
    };
    const lacksID = token => token.start && !attributesOf(token).has('id');
    const withID = token => `<${token.start}${token.attributes} id="${newID()}"${token.empty}>`;
    return tokens.map(token => lacksID(token) ? withID(token) : token.text).join('');
};
