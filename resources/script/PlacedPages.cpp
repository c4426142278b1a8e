/*
 * Shows placed pages and the page import preferences to scripts through one provider.
 */
#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"
#include "plugin/ImplementationID.h"

static const BossTable kBosses{
    Boss(kPWDCAttributesScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kPWDCAttributesScriptProviderImpl}}),
};

// Scripts reach the preferences through a property of the application. The page number and crop
// are declared once for two owners, the preferences and the placed page, so a property added to
// that entry appears on both.
static const ScriptTable kElements{
    {{.id = kImportDocPrefsObject, .name = "page import preferences"},
     {.id = kPlacedPageObject, .name = "placed page", .base = kGraphicObject, .boss = kPagewellPageItemBoss}},
    {
        {kPWDCAttributesScriptProviderBoss,
         {kApplicationObject},
         {{kImportDocPrefsProperty, "page import preferences", ScriptType::kPreferences}}},
        {kPWDCAttributesScriptProviderBoss,
         {kImportDocPrefsObject, kPlacedPageObject},
         {{kPageNumberProperty, "page number", ScriptType::kInteger},
          {kPageCropProperty,
           "page crop",
           ScriptType::kEnumeration,
           {{kCropToPageEnumerator, "page"}, {kCropToBleedEnumerator, "bleed"}, {kCropToSlugEnumerator, "slug"}}}}},
    },
};
