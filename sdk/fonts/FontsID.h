/*
 * Gives `IFontManager` the ID that it declares as its default.
 */
#pragma once

#include "sdk/values/IDs.h"

inline constexpr XoIID IID_IFONTMANAGER{0x3E01};
