/*
 * Streams small page item data, and asks host utilities for default names and import records.
 */
#include "sdk/document/PageItemData.h"

#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

void DisplayOverride::ReadWrite(IXoStream* stream)
{
    stream->Xfer(quality);
}

void GraphicStyle::ReadWrite(IXoStream* stream)
{
    // This order is the stored layout, so moving a field changes how existing data is read.
    stream->XferAll(fillSwatch, strokeSwatch, fillTint, strokeTint, fillPlacement, strokePlacement, fillOverprint,
                    strokeOverprint, evenOdd, lineWidth, miterLimit, lineCap, lineJoin, dashes);
}

XoString CPageItemName::GetDefaultNameForObject() const
{
    // The link utility is used untested and must exist; only a missing file leads to the fallback.
    const std::optional<PWFile> file = UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(GetUIDRef(this));
    return file ? file->GetFileName() : Translated("<graphic>");
}

void RecordImportOf(const UIDRef& item)
{
    if (const auto records = UtilsBoss::QueryUtils<IImportRecordUtils>())
        records->ItemWillBeImported(item);
}
