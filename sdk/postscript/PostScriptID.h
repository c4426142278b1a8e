// The IDs of the host services around the parsing library.
#pragma once

#include "sdk/values/IDs.h"

inline constexpr XoIID IID_IEVENTPUMP{5661};
/// Marks a stream as the illustration product's clipboard data.
inline constexpr XoIID IID_IILLUSTRATIONCLIPBOARDDATA{0x7508};
inline constexpr XoIID IID_IIDLESERVERUTILS{0x8F05};
