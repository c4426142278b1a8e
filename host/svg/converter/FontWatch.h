#pragma once

#include "host/svg/SVGConversion.h"

/// Notes the fonts that Pango is asked for in its scope. librsvg does not tell them, and the markup cannot without
/// working out its style sheets. Only one may exist at a time.
class FontWatch {
public:
    FontWatch() = default;
    FontWatch(const FontWatch&) = delete;
    FontWatch& operator=(const FontWatch&) = delete;
    ~FontWatch();

    /// Names, for each list of families, the first that is installed; or the first of all, as one that is lacking.
    void Report(std::string_view svg, SVGConversion& conversion) const;
};
