#include "host/graphics/mupdf/CIESpaces.h"

#include <mupdf/pdf.h>

namespace {

/// The class, the data space and the connection space in the header of such a profile.
constexpr std::string_view kSignature = "scnrRGB XYZ ";
// An ICC header has the class at byte 12, the data space at 16 and the connection space at 20.
constexpr size_t kSignatureOffset = 12;

/// Null unless the object is a colour space that rests on such a profile.
Ref<ColorProfile> InputProfileOf(const MuContext& context, pdf_obj* object)
{
    fz_buffer* loaded = nullptr;
    context.Attempt([&] {
        if (pdf_name_eq(context, pdf_array_get(context, object, 0), PDF_NAME(ICCBased)))
            loaded = pdf_load_stream(context, pdf_array_get(context, object, 1));
    });
    const MuPtr<fz_buffer> buffer(loaded, {context, fz_drop_buffer});
    const std::string bytes = buffer ? std::string(reinterpret_cast<const char*>(buffer->data), buffer->len) : "";
    // Empty bytes give npos, not 12, and so null.
    return bytes.find(kSignature) == kSignatureOffset ? ColorProfile::FromBytes(bytes) : Ref<ColorProfile>();
}

} // namespace

void CIESpaces::FindIn(const MuContext& context, pdf_document* document, std::string_view bytes)
{
    if (bytes.find(kSignature) == std::string_view::npos)
        return;
    // Object 0 heads the list of free objects.
    for (int number = 1; number < pdf_xref_len(context, document); ++number) {
        const MuPtr<pdf_obj> object = context.Make(pdf_drop_obj, pdf_new_indirect, document, number, 0);
        const Ref<ColorProfile> profile = InputProfileOf(context, object.get());
        if (!profile)
            continue;
        MuPtr<fz_colorspace> standIn =
            context.Make(fz_drop_colorspace, fz_new_colorspace, FZ_COLORSPACE_RGB, 0, 3, "CIEBased");
        fz_colorspace* const key = standIn.get();
        // Keyed by the reference, which MuPDF looks up before it parses the array.
        context.Call(pdf_store_item, object.get(), key, sizeof *key);
        fSpaces[key] = {std::move(standIn), ColorSpace::Calibrated(profile)};
    }
}

Ref<ColorSpace> CIESpaces::Find(fz_colorspace* space) const
{
    const auto found = fSpaces.find(space);
    return found == fSpaces.end() ? Ref<ColorSpace>() : found->second.second;
}
