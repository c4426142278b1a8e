// eps/dsc turns the comments of an EPS into tags that stay with its item, or into calls to a parse server.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/dsc/EPSTagID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/support/XoHIFICOLOR.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/XoString.h"

class EPSTag;

enum TagResult : int32_t { kTagFound = 0, kTagNotFound = 1 };

struct ProcSetVersion {
    double version = 0;
    int16_t revision = 0;
};

struct MultiInkColor {
    std::array<double, 7> values{};
    XoHIFICOLOR inks;
};

/// The seven numbers of an image editor's image data comment.
using ImageDataValues = std::array<uint16_t, 7>;

/// What the comments of an EPS said, as typed records in the order found. An index counts the records of one kind
/// from 0 and is looked up in constant time. A damaged record counts as not found. Every getter moves the cursor.
class IEPSTagTable : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSTAGTABLE;

    /// The fonts and procsets that the EPS needs from elsewhere, and those that it carries.
    virtual TagResult GetNeededFont(int32_t index, XoString& name) = 0;
    virtual TagResult GetSuppliedFont(int32_t index, XoString& name) = 0;
    virtual TagResult GetNeededProcSet(int32_t index, XoString& name, ProcSetVersion& version) = 0;
    virtual TagResult GetSuppliedProcSet(int32_t index, XoString& name, ProcSetVersion& version) = 0;

    /// A colour mixed from the document's inks.
    virtual TagResult GetMultiInkColor(int32_t index, XoString& name, MultiInkColor& color) = 0;
    /// An ink, with the whole part of its value.
    virtual TagResult GetDocumentInk(int32_t index, XoString& name, uint16_t& value) = 0;
    /// Which process colours the EPS names, or has DCS 1.0 plates for.
    virtual TagResult GetProcessColors(bool& cyan, bool& magenta, bool& yellow, bool& black) = 0;
    /// The named colours that the EPS defines.
    virtual TagResult GetRGBCustomColor(int32_t index, XoString& name, std::array<double, 3>& rgb) = 0;
    virtual TagResult GetCMYKCustomColor(int32_t index, XoString& name, std::array<double, 4>& cmyk) = 0;
    virtual TagResult GetCMYKProcessColor(int32_t index, XoString& name, std::array<double, 4>& cmyk) = 0;

    /// The files that OPI comments name.
    virtual TagResult GetOPI13ImageFile(int32_t index, XoString& file) = 0;
    virtual TagResult GetOPI20ImageFile(int32_t index, XoString& file) = 0;

    /// Whether the header has DCS plate comments.
    virtual TagResult HasDCSPlates(bool& hasPlates) = 0;
    /// The plates that lie in the file itself, and those in files of their own; each sort is counted apart.
    virtual TagResult GetDCSPlateSection(int32_t index, XoString& plate, int32_t& offset, int32_t& length) = 0;
    virtual TagResult GetDCSPlateFile(int32_t index, XoString& plate, XoString& file) = 0;

    /// A bounding box, with its lower left corner as left and top.
    virtual TagResult GetBoundingBox(int32_t index, XoRect& box) = 0;
    /// The values of the comments of these names.
    virtual TagResult GetCreator(int32_t index, XoString& creator) = 0;
    virtual TagResult GetLanguageLevel(int32_t index, uint16_t& level) = 0;
    virtual TagResult GetDocumentData(int32_t index, XoString& value) = 0;
    virtual TagResult GetImageData(int32_t index, XoString& name, ImageDataValues& values) = 0;
    virtual TagResult GetArchImageData(int32_t index, XoString& name, ImageDataValues& values) = 0;
    virtual TagResult GetXMPComment(int32_t index, XoString& value) = 0;
    /// The image editor's resource block, and the length of its whole record.
    virtual TagResult GetRastronixResources(int32_t index, std::string& data, uint32_t& length) = 0;
    virtual TagResult GetRastronixResourcesText(int32_t index, XoString& data, uint32_t& length) = 0;

    /// The path of the link that was made for an OPI image or a plate file, which is named as a comment would write it.
    virtual TagResult FindLinkPath(const XoString& name, XoString& path) = 0;

    /// Appends a record with copies of the parts, whose numbers are in this machine's byte order.
    virtual void AddTag(EPSTagKind kind, std::string_view part1, std::string_view part2 = {},
                        std::string_view part3 = {}) = 0;
    /// Drops every record.
    virtual void Clear() = 0;

    /// The cursor is the position among all records at which `NextTagOfKind` goes on.
    virtual void ResetCursor() = 0;
    virtual uint32_t GetCursor() const = 0;
    virtual void SetCursor(uint32_t cursor) = 0;
    /// The next record of a kind. A search that runs off the end puts the cursor back at the start.
    virtual TagResult NextTagOfKind(EPSTagKind kind, EPSTag& tag) = 0;
    virtual TagResult FirstTagOfKind(EPSTagKind kind, EPSTag& tag) = 0;

    /// Stores or reads the records.
    virtual void ReadWrite(IXoStream* stream) = 0;

    /// All that a getter of names finds, in order: `table->GetAll(&IEPSTagTable::GetNeededFont)`.
    VqVector<XoString> GetAll(TagResult (IEPSTagTable::*get)(int32_t, XoString&))
    {
        VqVector<XoString> names;
        for (XoString name; (this->*get)(static_cast<int32_t>(names.size()), name) == kTagFound;)
            names.push_back(name);
        return names;
    }
};
