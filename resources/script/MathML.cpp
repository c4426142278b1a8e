/*
 * Shows math items to scripts, with one provider for the object and all its properties.
 */
#include "components/pageitems/svg/MathML/MathMLID.h"
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"

static const BossTable kBosses{
    Boss(kMathMLPageItemScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kMathMLPageItemScriptProviderImpl}}),
};

// The object's boss is the general SVG page item. There are two entries because their owners
// differ: MathML and SVG data belong to the math object alone, while font size, color, swatch and
// tint belong to the document as well.
static const ScriptTable kElements{
    {{.id = kMathObject,
      .name = "math object",
      .base = kGraphicObject,
      .boss = kSVGPageItemBoss,
      .parents = {kDocumentObject, kPageObject, kPageItemObject},
      .provider = kMathMLPageItemScriptProviderBoss}},
    {
        {kMathMLPageItemScriptProviderBoss,
         {kMathObject},
         {{kMathMLProperty, "MathML", ScriptType::kString}, {kMathSVGDataProperty, "SVG data", ScriptType::kString}}},
        {kMathMLPageItemScriptProviderBoss,
         {kMathObject, kDocumentObject},
         {{kMathFontSizeProperty, "font size", ScriptType::kReal},
          {kMathColorProperty, "color", ScriptType::kNumbers},
          {kMathSwatchProperty, "swatch", ScriptType::kSwatch},
          {kMathTintProperty, "tint", ScriptType::kReal}}},
    },
};
