#pragma once

#include "host/graphics/ColorSpace.h"
#include "host/graphics/mupdf/MuContext.h"

#include <map>

struct pdf_document;

/// The CIE-based colour spaces of three components in a PDF that Ghostscript wrote, Lab among them. It writes each as
/// an input profile, which this build of MuPDF would take for device RGB. So MuPDF is handed a stand-in for each, by
/// which its colours are known when they come back.
class CIESpaces {
public:
    /// Call before the page is run. `bytes` are those of the document.
    void FindIn(const MuContext& context, pdf_document* document, std::string_view bytes);

    /// Null for any space but a stand-in.
    Ref<ColorSpace> Find(fz_colorspace* space) const;

private:
    std::map<fz_colorspace*, std::pair<MuPtr<fz_colorspace>, Ref<ColorSpace>>> fSpaces;
};
