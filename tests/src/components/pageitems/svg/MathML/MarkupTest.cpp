/*
 * Tests the text work behind math items: MathML is repaired, judged, prepared for export and
 * rescaled, CSS colours and lengths become numbers, and JSON from MathJax and the panel becomes
 * rectangles and requests. The cases stand mainly in tables of an input and its expected result.
 * Where layout and quoting do not matter, XML is compared in xmllint's canonical form; where a
 * rewrite must leave a text alone, it is compared letter by letter.
 */
#include "components/pageitems/svg/MathML/markup/BaselineRect.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "components/pageitems/svg/MathML/markup/PanelEvents.h"
#include "components/pageitems/svg/MathML/markup/SVGData.h"
#include "components/pageitems/svg/MathML/markup/Sanitizing.h"
#include "tests/support/HostTest.h"
#include "tests/support/Programs.h"

using namespace MathMarkup;
using testing::HasSubstr;

namespace {

/// xmllint's reading of a text, without layout; it throws for one that is not well-formed.
std::string Canonical(const std::string& xml)
{
    // The canonical form evens out quotes, the order of attributes and the spelling of empty
    // elements, so <mi/> and <mi></mi> compare as equal.
    return OutputOf({"xmllint", "--noblanks", "--c14n", "-"}, xml);
}

/// Spells "a(b c)" as <a><b/><c/></a>. A name that ends in "*" gets an attribute.
std::string Tree(std::string_view outline)
{
    // A name is gathered letter by letter and written when another character ends it. For
    // "math(mi)" the opening parenthesis writes <math> and remembers the name; the closing one
    // first writes <mi/>, then </math>.
    std::string xml, name;
    std::vector<std::string> open;
    // The added space ends a name that stands last, as in "mi*", which would otherwise never be
    // written.
    for (const char letter : std::string(outline) + " ") {
        if (std::isalpha(letter) || letter == '*') {
            name += letter;
            continue;
        }
        const std::string bare = name.substr(0, name.find('*'));
        if (!name.empty())
            xml += "<" + bare + (name == bare ? "" : " a='1'") + (letter == '(' ? ">" : "/>");
        // Nothing closes what the outline leaves open, so "math(mi" gives ill-formed XML, which a
        // test below wants.
        if (letter == '(')
            open.push_back(bare);
        if (letter == ')') {
            xml += "</" + open.back() + ">";
            open.pop_back();
        }
        name.clear();
    }
    return xml;
}

TEST(MathMLSanitizing, GroupsTheChildrenOfLayoutElementsInRows)
{
    // The children of math come together in one row, and a chain of rows that hold only each other
    // shrinks to one. Each argument of mfrac, msqrt or munderover gets a row of its own unless it
    // is a row already. The base of msubsup stays bare as a plain mi but gets a row when it has an
    // attribute. The last case shows that a root other than math is accepted and left alone.
    for (const auto& [given, repaired] : std::initializer_list<std::pair<const char*, const char*>>{
             {"math(mi)", "math(mrow(mi))"},
             {"math(mrow(mi) mo)", "math(mrow(mrow(mi) mo))"},
             {"math(mrow(mrow(mrow(mi mo))))", "math(mrow(mi mo))"},
             {"math(mfrac(mi mrow(mn)))", "math(mrow(mfrac(mrow(mi) mrow(mn))))"},
             {"math(msqrt(mi* mo) mstyle)", "math(mrow(msqrt(mrow(mi*) mrow(mo)) mstyle))"},
             {"math(mrow(mo* mi))", "math(mrow(mo* mi))"},
             {"math(mfrac(mo* mi))", "math(mrow(mfrac(mrow(mo*) mrow(mi))))"},
             {"math(msubsup(mi mn mn))", "math(mrow(msubsup(mi mrow(mn) mrow(mn))))"},
             {"math(msubsup(mi* mn mn))", "math(mrow(msubsup(mrow(mi*) mrow(mn) mrow(mn))))"},
             {"math(munderover(mo mi mn))", "math(mrow(munderover(mrow(mo) mrow(mi) mrow(mn))))"},
             {"math(mtable(mtr(mtd(mi mn))))", "math(mrow(mtable(mtr(mtd(mrow(mi) mrow(mn))))))"},
             {"math(mmultiscripts(mi mrow(mn) mrow(mi mo) mprescripts mi none mi))",
              "math(mrow(mmultiscripts(mrow(mi) mrow(mn) mrow(mrow(mi mo)) mprescripts mrow(mi) none mi)))"},
             {"math(mmultiscripts(mi none mi mprescripts mi mi))",
              "math(mrow(mmultiscripts(mrow(mi) none mi mprescripts mi mi)))"},
             {"math(semantics(mtext* mo* annotation))", "math(mrow(semantics(mtext* mrow(mo*) annotation)))"},
             {"mi*", "mi*"}}) {
        std::string markup = Tree(given);
        EXPECT_TRUE(Sanitize(&markup)) << given;
        EXPECT_EQ(Canonical(markup), Canonical(Tree(repaired))) << given;
    }
}

TEST(MathMLSanitizing, LeavesWhatItCannotRepairAsItWas)
{
    // These are elements with the wrong number of arguments, such as mfrac with one or mroot with
    // three, tokens that hold elements, tables and rows without content, a math inside a math, and
    // texts that are not well-formed or are empty.
    for (const char* given :
         {"math", "math(mrow)", "math(mrow(math(mi)))", "math(mfrac(mi))", "math(mroot(mi mi mi))",
          "math(msubsup(mi mi))", "math(munderover(mi mi))", "math(mtable)", "math(mtable(mtr(mtd)))", "math(mi(mn))",
          "math(mtext(mi))", "math(mmultiscripts)", "math(mmultiscripts(mi mi mprescripts))", "math(mi", ""}) {
        std::string markup = Tree(given);
        EXPECT_FALSE(Sanitize(&markup)) << given;
        // Compared without the canonical form, because a refusal must not change even the
        // spelling.
        EXPECT_EQ(markup, Tree(given));
    }
}

TEST(MathMLSanitizing, RefusesTextAndElementsBesideTheRoot)
{
    // The last is text before the root and a stray end tag, which were printed as something that is no XML.
    for (const std::string given :
         {"<math><mi>x</mi></math><script>alert(1)</script>", "x<math><mi>x</mi></math>", "<math><mi>x</mi></math>\nx",
          "\" st\x87"
          "er<svg/>\",></svg>"}) {
        std::string markup = given;
        EXPECT_FALSE(Sanitize(&markup)) << given;
        EXPECT_EQ(markup, given);
    }
    // A declaration, comments and line breaks may stand beside the root. The canonical form drops
    // the declaration but keeps comments, so the comparison shows that both survive.
    std::string markup = "<?xml version='1.0'?>\n<!-- note -->\n<math><mi>x</mi></math>\n<!-- end -->\n";
    EXPECT_TRUE(Sanitize(&markup));
    EXPECT_EQ(Canonical(markup), Canonical("<!-- note --><math><mrow><mi>x</mi></mrow></math><!-- end -->"));
}

TEST(MathMLSanitizing, ValidityIsAboutTheRootAndForbiddenElements)
{
    // The starting text shows whether a call wrote to the complaint. The six refusals of the loop
    // leave it as it was, a parser error fills it, and a valid text empties it.
    std::string complaint = "earlier";
    for (const std::string& markup : {Tree("mi"), Tree("math(mrow(script))"), Tree("math(semantics(mi))"),
                                      Tree("math math"), Tree("math") + "<!-- -->", std::string("<!-- -->")})
        EXPECT_FALSE(IsValid(markup, &complaint)) << markup;
    EXPECT_EQ(complaint, "earlier");
    EXPECT_FALSE(IsValid("<math><mi></math>", &complaint));
    EXPECT_THAT(complaint, testing::StartsWith("XML_ERROR_MISMATCHED_ELEMENT\nError="));
    EXPECT_TRUE(IsValid("<?xml version='1.0'?><math/>\n", &complaint));
    EXPECT_EQ(complaint, "");
}

TEST(MathMarkupRewrites, KeepReferencesAndStayWellFormed)
{
    const std::string given = "<math><mi title='\"&beta;'>&lt;&alpha;&#x3B2;&amp;gamma; & </mi></math>";
    // The attribute changes to double quotes, so the quote inside it must become &quot;, and the
    // lone & becomes &amp;. Named and numeric references stay as they were written, and
    // &amp;gamma; must not turn into a reference to gamma.
    const std::string kept = "<mi title=\"&quot;&beta;\">&lt;&alpha;&#x3B2;&amp;gamma; &amp; </mi>";
    std::string sanitized = given, exported = given;
    Sanitize(&sanitized);
    PrepareForExport(&exported);
    for (const std::string& rewritten : {sanitized, exported, *RescaleFontSize(given, 2)}) {
        EXPECT_THAT(rewritten, HasSubstr(kept));
        // XML itself knows only five named references, so the two used here are declared first;
        // without that xmllint would reject them.
        Canonical("<!DOCTYPE math [<!ENTITY alpha 'a'><!ENTITY beta 'b'>]>" + rewritten);
    }
}

TEST(MathMarkupRewrites, ExportSizeAndPlaceholders)
{
    // Export drops the ids, keeps other attributes and puts the MathML namespace in place of
    // whatever the root had.
    std::string mathML = "<math id='a' xmlns='x'><mrow><mi id='b' c='d'/></mrow></math>";
    PrepareForExport(&mathML);
    EXPECT_EQ(Canonical(mathML),
              Canonical("<math xmlns='http://www.w3.org/1998/Math/MathML'><mrow><mi c='d'/></mrow></math>"));

    std::string styled = "<svg width='12ex' height='1ex' style='a'/>", bare = "<svg width='1'/>", broken = "<svg";
    // Only attributes that the root already has are written: the second root has no height and
    // gets none. The text that does not parse stays as it is.
    for (std::string* svg : {&styled, &bare, &broken})
        SetSVGRootSize(svg, 89.4375, 30);
    EXPECT_EQ(styled, "<svg width=\"89.4375px\" height=\"30px\" style=\"vertical-align: 1ex;\"/>\n");
    EXPECT_EQ(bare, "<svg width=\"89.4375px\"/>\n");
    EXPECT_EQ(broken, "<svg");

    EXPECT_TRUE(HasPlaceholder("<math><mrow><mi/><mi data-mml-placeholder='true'/></mrow></math>"));
    EXPECT_FALSE(HasPlaceholder("<math><mi data-mml-placeholder='false'/></math>"));
    // The start tag has the attribute but no end tag follows, so the text does not parse and the
    // answer is no.
    EXPECT_FALSE(HasPlaceholder("<math data-mml-placeholder='true'>"));
}

TEST(MathBaseline, IsTheFirstKnownTokenOfTheLeadingRow)
{
    const XoRect a{1, 1, 2, 2}, b{3, 3, 4, 4};
    // In the first case the mi is taken although an mo and an mn with known rectangles stand
    // before it. In the second an mi without id and one with an empty rectangle are passed over
    // for the mn. A script is entered when its base is a row, not when it is a bare token, and a
    // fraction is passed over for the row after it.
    for (const auto& [content, expected] : std::initializer_list<std::pair<std::string, XoRect>>{
             {"<mrow><mo id='b'/><mn id='b'/><mi id='a'/></mrow>", a},
             {"<mi/><mi id='empty'/><mn id='b'/>", b},
             {"<mo/><mrow><mi/><mi id='a'/></mrow>", kEmptyRect},
             {"<msup><mrow><mo/><mn id='a'/></mrow><mrow><mi id='b'/></mrow></msup>", a},
             {"<msub><mi id='a'/><mi id='b'/></msub>", kEmptyRect},
             {"<mfrac><mrow><mi id='a'/></mrow></mfrac><mrow><mrow><mi id='b'/></mrow></mrow>", b},
             {"<mi id='a'>", kEmptyRect}})
        EXPECT_EQ(CalculateBaselineRect("<math>" + content + "</math>", {{"a", a}, {"b", b}, {"empty", {}}}), expected)
            << content;
}

TEST(MathColors, CSSTextsBecomeSinglePrecisionComponents)
{
    // Names ignore case, three or four digits are doubled, and alpha is dropped. Six digits are
    // read in pairs up to the first bad one: in "#1zzz0f" they give 1, 0 and 15. An empty
    // component in rgb() is skipped and 2.9 is cut to 2. Texts that cannot be read give black.
    for (const auto& [text, rgb] :
         std::initializer_list<std::pair<const char*, uint32_t>>{{"RED", 0xFF0000},
                                                                 {"rebeccapurple", 0x663399},
                                                                 {"#abc", 0xAABBCC},
                                                                 {"#ABCD", 0xAABBCC},
                                                                 {"#12345678", 0x123456},
                                                                 {"#1zzz0f", 0x01000F},
                                                                 {"rgb(255, +128,,0)", 0xFF8000},
                                                                 {"RGBA(1,2.9,3,0.5)", 0x010203},
                                                                 {"#abcde", 0},
                                                                 {"#ab", 0},
                                                                 {"hsl(120,50%,50%)", 0},
                                                                 {"rgb(9,9)", 0},
                                                                 {"rgb(9,x,9)", 0},
                                                                 {"rgb(9,9,99999999999)", 0}}) {
        // Divided in single precision as the name of the test says, since the comparison is exact:
        // 0xFF8000 becomes 1, 128/255 and 0.
        const MathColor expected{float(rgb >> 16) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255};
        EXPECT_EQ(ParseCSSColor(text), expected) << text;
    }
    // Fractions are cut off, 12.9 to 0c, and levels outside 0 to 255 are moved to the nearer end.
    EXPECT_EQ(FormatColorLevels({12.9, 256, -1}), "#0cff00");
}

TEST(MathSizes, LengthsBecomePoints)
{
    // Q is a quarter of a millimetre, so 10Q is 2.5 * 72 / 25.4 = 180 / 25.4 points. An em counts
    // as ten points, and a percentage keeps its number. The Cyrillic unit is read as points, and a
    // negative length gives 0.
    for (const auto& [text, points] : std::initializer_list<std::pair<const char*, double>>{{"12.5пт", 12.5},
                                                                                            {"10Q", 180 / 25.4},
                                                                                            {"1cm", 72 / 2.54},
                                                                                            {"25.4mm", 72},
                                                                                            {"2em", 20},
                                                                                            {"1pc", 12},
                                                                                            {"1in", 1},
                                                                                            {"150%", 150},
                                                                                            {"-3pt", 0}})
        EXPECT_DOUBLE_EQ(ConvertToPoints(ParseLength(text), 72), points) << text;
    // The second argument divides: a pica is 12 points at 72, and 12 * 72 / 96 = 9 at 96.
    EXPECT_DOUBLE_EQ(ConvertToPoints({1, "pc"}, 96), 9);
    EXPECT_EQ(SplitLength("12點").unit, "pt");
    EXPECT_EQ(SplitLength("12PT").unit, "PT");
}

TEST(MathSizes, OnlyNumbersAreRescaledAndOnlyByAPositiveFactor)
{
    // Gives the mathsize after rescaling, or "unchanged" when RescaleFontSize returns nothing.
    const auto rescaled = [](const std::string& attribute, double factor) {
        const std::optional<std::string> mathML = RescaleFontSize("<math " + attribute + "/>", factor);
        return mathML ? *GetRootAttribute(*mathML, "mathsize") : "unchanged";
    };
    EXPECT_EQ(rescaled("mathsize='1.2em'", 1.5), "1.8em");
    EXPECT_EQ(rescaled("mathsize='1pt'", 1 / 3.0), "0.333333pt");
    // Very large and very small results are written out in full, without an exponent.
    EXPECT_EQ(rescaled("mathsize='12pt'", 1e6), "12000000pt");
    EXPECT_EQ(rescaled("mathsize='12pt'", 1e-6), "0.0000120000pt");
    // A root without a mathsize counts as 10pt, so a factor of 1.5 gives 15.
    EXPECT_EQ(rescaled("", 1.5), "15.000000pt");
    EXPECT_EQ(rescaled("mathsize='big'", 1.5), "unchanged");
    EXPECT_EQ(rescaled("<", 1.5), "unchanged");
    for (const double factor : {0.0, -1.0, double(INFINITY), double(NAN)})
        EXPECT_EQ(rescaled("mathsize='12pt'", factor), "unchanged");
}

TEST(MathJaxResults, AreSizedInExAndRefusedWhenMalformed)
{
    const auto read = [](const std::string& width) {
        // The zero byte and the letters after it stand for a buffer longer than its text; reading
        // must stop at the zero.
        return SVGData::FromMathJax(R"({"svg_str":"s","height":"3","width":)" + width + "}" + '\0' + "rest");
    };
    // 12.5 and 3 times 7.155 in single precision, which is slightly more than 7.155, hence the odd
    // last digits. The height has no unit and is still taken as ex.
    EXPECT_EQ(read("\"12.5ex\"")->bounds, (XoRect{0, 0, 89.43750262260437, 21.46500062942505}));
    for (const char* width : {"\"widex\"", "\"-1ex\"", "\"infex\"", "\"1e999ex\"", "\"\"", "12", ""})
        EXPECT_FALSE(read(width)) << width;
    EXPECT_FALSE(SVGData::FromJSON(R"({"width":1,"height":1})"));
    // Only the size is written, not the position: 90.4375 - 1 and 31 - 1.
    EXPECT_EQ((SVGData{"s", {1, 1, 90.4375, 31}}).ToJSON(), R"({"height":30,"svg_str":"s","width":89.4375})");
}

TEST(PanelEvents, AnyMissingOrMistypedMemberDropsTheEvent)
{
    const std::string event = R"({"eventType":"preview_svg_dialog","pendingRequestID":7.9,"linkedMathML":"m",
        "resultSVG":"s","rootSVGBounds":{"left":1,"top":2,"width":3,"height":4},"boundingBoxData":[
        {"uuid_node_id":"a","boundingBox":{"left":5,"top":5,"width":1,"height":1}},
        {"uuid_node_id":"a","boundingBox":{"left":9,"top":9,"width":1,"height":1}}]})";
    // Throws, and so fails the test, when the event is dropped or is of another kind.
    const auto preview = std::get<PanelEvent::Preview>(PanelEvent::Parse(event).value());
    EXPECT_EQ(preview.requestID, 7);
    // Left, top, width and height become four edges: 1 + 3 = 4 on the right and 2 + 4 = 6 at the
    // bottom.
    EXPECT_EQ(preview.rendering.bounds, (XoRect{1, 2, 4, 6}));
    // Two entries share the id "a", and the first one stays.
    EXPECT_EQ(preview.rendering.elements, (MathElementRects{{"a", {5, 5, 6, 6}}}));

    // Each pair replaces the first place where its text occurs, so every parse meets one fault.
    // 3e9 is beyond a signed 32-bit number. The last pair adds a member that nothing asks for, but
    // its 501 nested arrays are too deep.
    for (const auto& [good, bad] : std::initializer_list<std::pair<std::string, std::string>>{
             {"7.9", "3e9"},
             {"7.9", "\"7\""},
             {"\"m\"", "null"},
             {"resultSVG", "x"},
             {"width", "x"},
             {"uuid_node_id", "x"},
             {"preview_svg_dialog", "other"},
             {"eventType", "x"},
             {"]}", "]"},
             {"7.9", "7,\"x\":" + std::string(501, '[') + std::string(501, ']')}})
        EXPECT_FALSE(PanelEvent::Parse(std::string(event).replace(event.find(good), good.size(), bad))) << bad;

    // The quotes are escaped, while the accented letter stays as it is and is not turned into an
    // escape.
    EXPECT_EQ(PanelEvent::PreviewRequest(3, "<a b=\"é\"/>"),
              R"({"eventType":"preview_svg_dialog","mathMLString":"<a b=\"é\"/>","pendingRequestID":3})");
}

} // namespace
