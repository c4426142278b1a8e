// resources/script says what scripts see of the plug-in, a file for each kind of item: the bosses of its providers,
// its types of object, and their properties and methods.
#include "components/pageitems/eps/import/EPSImportScriptID.h"
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"

static const BossTable kBosses{
    Boss(kEPSImportPrefsScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kEPSImportPrefsScriptProviderImpl}}),
};

static const ScriptTable kElements{
    {{.id = kEPSImportPrefsObject, .name = "EPS import preferences"}},
    {
        {kEPSImportPrefsScriptProviderBoss,
         {kApplicationObject},
         {{kEPSImportPrefsProperty, "EPS import preferences", ScriptType::kPreferences}}},
        {kEPSImportPrefsScriptProviderBoss,
         {kEPSImportPrefsObject},
         {{kApplyClipPathProperty, "clip path", ScriptType::kBoolean},
          {kReadOPIProperty, "read OPI", ScriptType::kBoolean},
          {kProxyModeProperty,
           "proxy",
           ScriptType::kEnumeration,
           {{kProxyNeverEnumerator, "never"},
            {kProxyAsNeededEnumerator, "auto"},
            {kProxyAlwaysEnumerator, "always"}}}}},
    },
};
