#pragma once

#include "sdk/values/XoString.h"

namespace StringUIEmbedding {

/// The text with each "<00E9>", four hexadecimal digits in angle brackets, replaced by that UTF-16 unit.
XoString ConvertEmbeddedCharacters(const XoString& text);

} // namespace StringUIEmbedding
