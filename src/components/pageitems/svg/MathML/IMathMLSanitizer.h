#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

/// On the session: tests MathML, and repairs it into a regular tree.
class IMathMLSanitizer : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLSANITIZER;

    /// Repairs a tree as far as it can; true when it met an element that cannot be repaired.
    virtual bool SanitizeDocument(tinyxml2::XMLDocument* document) const = 0;
    /// Replaces the markup by its repaired form; after `kFailure` it is as it was.
    virtual ErrorCode SanitizeMarkup(std::string* markup) const = 0;
    /// Whether the markup is one math element that holds nothing forbidden. `errorText` is emptied when it is, and gets
    /// the parser's message when it is no XML.
    virtual bool IsValidMathML(const std::string& markup, std::string* errorText) const = 0;
};
