#pragma once

#include "components/pageitems/svg/CSVGTdx.h"

/// A renderer with a document open in it until the end of the scope.
class ParsedSVG {
public:
    /// Parses a stream of plain or compressed SVG, which is closed afterwards.
    explicit ParsedSVG(IXoStream* stream);
    /// Parses UTF-8 text.
    explicit ParsedSVG(std::string text);
    ~ParsedSVG();

    /// Whether the data could be parsed.
    explicit operator bool() const { return fIsOpen; }
    const CSVGTdx* operator->() const { return &fRenderer; }

private:
    SVGTdxStreamAdaptor fSource;
    CSVGTdx fRenderer;
    bool fIsOpen;
};
