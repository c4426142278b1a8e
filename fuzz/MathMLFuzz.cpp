// The routines that read, repair and rewrite the texts of math items: the sanitiser, markup editing, sizes, colours,
// and the SVG data that the typesetting script writes.
#include "components/pageitems/svg/MathML/markup/BaselineRect.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "components/pageitems/svg/MathML/markup/SVGData.h"
#include "components/pageitems/svg/MathML/markup/Sanitizing.h"
#include "fuzz/FuzzBytes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace MathMarkup;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    double number = 0;
    const uint8_t numberBytes[sizeof number] = {in.Byte(), in.Byte(), in.Byte(), in.Byte(),
                                                in.Byte(), in.Byte(), in.Byte(), in.Byte()};
    std::memcpy(&number, numberBytes, sizeof number);
    std::string text(in.Rest());
    switch (choice % 9) {
    case 0: {
        std::string error;
        IsValid(text, &error);
        // What the sanitiser accepts is markup again, and stays as it is when sanitised once more.
        if (Sanitize(&text)) {
            const std::string repaired = text;
            if (!IsXML(text) || !Sanitize(&text) || text != repaired)
                std::abort();
        }
        break;
    }
    case 1: {
        EditableMarkup markup(text);
        if (tinyxml2::XMLElement* root = markup.GetRoot()) {
            FlattenNestedMrows(*root);
            SubtreeOf(*root);
            ChildrenOf(*root, "mi");
        }
        markup.Print();
        break;
    }
    case 2:
        GetRootAttribute(text, "mathsize");
        SetRootAttribute(&text, "mathcolor", "#FF0000");
        HasPlaceholder(text);
        PrepareForExport(&text);
        break;
    case 3:
        SetSVGRootSize(&text, number, -number);
        break;
    case 4:
        RescaleFontSize(text, number);
        break;
    case 5:
        ConvertToPoints(ParseLength(text), number);
        SplitLength(text);
        // Sizes are formatted once they are known to be finite and positive.
        if (std::isfinite(number) && number > 0)
            FormatSizeNumber(number);
        break;
    case 6:
        ParseCSSColor(text);
        FormatColorLevels({number, number / 2, -number});
        break;
    case 7:
        if (const auto svg = SVGData::FromMathJax(text))
            SVGData::FromJSON(svg->ToJSON());
        if (const auto svg = SVGData::FromJSON(text))
            svg->ToJSON();
        break;
    case 8:
        CalculateBaselineRect(text, {{"a", {0, 0, number, number}}, {"b", {-number, 1, 2, number}}});
        break;
    }
    return 0;
}
