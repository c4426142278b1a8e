/*
 * Shows the EPS text item to scripts as an object under pages and page items. The boss table
 * registers the provider, and the element table names that provider for both the object and its
 * properties.
 */
#include "components/pageitems/eps/text/EPSTextScriptID.h"
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"
#include "sdk/script/GraphicAttrScriptUtility.h"

static const BossTable kBosses{
    Boss(kEPSTextItemScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kEPSTextItemScriptProviderImpl}}),
};

// An enumeration property lists its values with it: the stroke type is either solid or dashed. The
// stored bounds and the dash and gap are plain lists of numbers.
static const ScriptTable kElements{
    {{.id = kEPSTextObject,
      .name = "EPS text",
      .base = kPageItemObject,
      .boss = kEPSTextItemBoss,
      .parents = {kPageObject, kPageItemObject},
      .provider = kEPSTextItemScriptProviderBoss}},
    {{kEPSTextItemScriptProviderBoss,
      {kEPSTextObject},
      {{kEPSTextDataProperty, "text data", ScriptType::kStream},
       {kEPSTextBoundsProperty, "stored bounds", ScriptType::kNumbers},
       {kDashAndGapProperty, "dash and gap", ScriptType::kNumbers},
       {kStrokeTypeProperty,
        "stroke type",
        ScriptType::kEnumeration,
        {{kSolidStrokeEnumerator, "solid"}, {kDashedStrokeEnumerator, "dashed"}}}}}},
};
