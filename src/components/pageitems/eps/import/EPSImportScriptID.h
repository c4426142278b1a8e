// How scripts name the EPS import preferences.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/script/ScriptID.h"

// The object and the property share the letters EIP and differ only in the first: c for the
// object, p for the property. Scripts hold these codes, so a changed value stops matching them.
inline constexpr ScriptID kEPSImportPrefsObject = FourCC("cEIP");

inline constexpr ScriptID kEPSImportPrefsProperty = FourCC("pEIP");
inline constexpr ScriptID kApplyClipPathProperty = FourCC("pIFR");
inline constexpr ScriptID kReadOPIProperty = FourCC("pOPI");
inline constexpr ScriptID kProxyModeProperty = FourCC("pIPX");

inline constexpr ScriptID kProxyNeverEnumerator = FourCC("eInv");
inline constexpr ScriptID kProxyAsNeededEnumerator = FourCC("eInd");
inline constexpr ScriptID kProxyAlwaysEnumerator = FourCC("eIaw");
