#pragma once

#include "components/pageitems/svg/MathML/markup/SVGData.h"
#include "sdk/values/XoString.h"

/// Typesets MathML with the MathJax script of the host's script engine. Nothing when the script gives no result.
std::optional<SVGData> RunMathJax(const XoString& mathML);
