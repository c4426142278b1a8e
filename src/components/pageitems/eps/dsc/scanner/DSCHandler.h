#pragma once

#include "sdk/support/XoHIFICOLOR.h"

#include <string_view>

/// The numbers of one comment, in the order written.
template <size_t Count>
using DSCNumbers = std::array<double, Count>;

/// The kinds of "%%ImageInks:". Documents store these numbers.
enum class OPIInksKind : uint16_t { kMonochrome = 1, kFullColor = 2, kRegistration = 3 };

/// Receives each value that a scan recognises, and ignores what it does not override. Texts arrive decoded and last
/// only for the call.
class DSCHandler {
public:
    using Text = std::string_view;

    virtual ~DSCHandler() = default;

    /// The general comments of the outermost document. A box is lower left x and y, then upper right x and y.
    virtual void OnBoundingBox(const DSCNumbers<4>& /*box*/) {}
    virtual void OnCreator(Text /*creator*/) {}
    virtual void OnDocumentData(Text /*value*/) {}
    virtual void OnLanguageLevel(double /*level*/) {}
    virtual void OnContainsXMP(Text /*value*/) {}

    /// Fonts and procsets; a document font is one that is used, whether needed or supplied.
    virtual void OnNeededFont(Text /*name*/) {}
    virtual void OnSuppliedFont(Text /*name*/) {}
    virtual void AddDocumentFont(Text /*name*/) {}
    virtual void OnNeededProcSet(Text /*name*/, double /*version*/, double /*revision*/) {}
    virtual void OnSuppliedProcSet(Text /*name*/, double /*version*/, double /*revision*/) {}

    /// Colours and inks; a process colour is given as its `PlateFlag`.
    virtual void OnProcessColor(uint16_t /*plateFlag*/) {}
    virtual void AddCustomColorName(Text /*name*/) {}
    virtual void OnCMYKCustomColor(const DSCNumbers<4>& /*cmyk*/, Text /*name*/) {}
    virtual void OnRGBCustomColor(const DSCNumbers<3>& /*rgb*/, Text /*name*/) {}
    virtual void OnCMYKProcessColor(const DSCNumbers<4>& /*cmyk*/, Text /*name*/) {}
    virtual void OnDocumentInk(Text /*name*/, double /*value*/) {}
    virtual void OnMultiInkColor(const DSCNumbers<7>& /*values*/, Text /*name*/, const XoHIFICOLOR& /*inks*/) {}

    /// DCS plates, the end of a header that listed some, and the end of an embedded document that did.
    virtual void OnPlateFile(Text /*plate*/, Text /*file*/) {}
    virtual void OnPlateSection(Text /*plate*/, double /*offset*/, double /*length*/) {}
    virtual void EndOfPlateComments(uint16_t /*count*/, uint16_t /*plateFlags*/) {}
    virtual void OnEndEmbeddedDocument() {}

    /// An OPI image's description begins, its stand-in image begins, and the whole image ends.
    virtual void ResetOPIInfo() {}
    virtual void OnIncludedImage() {}
    virtual void OnOPIImageEnd() {}

    /// The OPI 1.3 comments.
    virtual void OnOPI13FileName(Text /*name*/) {}
    virtual void OnOPI13ImageID(Text /*identifier*/) {}
    virtual void OnOPI13Dimensions(const DSCNumbers<2>& /*size*/) {}
    virtual void OnOPI13CropRect(const DSCNumbers<4>& /*rectangle*/) {}
    virtual void OnOPI13Resolution(const DSCNumbers<2>& /*resolution*/) {}
    virtual void OnOPI13Color(const DSCNumbers<4>& /*cmyk*/, Text /*name*/) {}
    virtual void OnOPI13ImageType(const DSCNumbers<2>& /*type*/) {}

    /// The OPI 2.0 comments.
    virtual void OnOPI20FileName(Text /*name*/) {}
    virtual void OnOPI20Dimensions(const DSCNumbers<2>& /*size*/) {}
    virtual void OnOPI20CropRect(const DSCNumbers<4>& /*rectangle*/) {}
    virtual void OnOPI20Overprint(bool /*overprints*/) {}
    virtual void OnOPI20Inks(OPIInksKind /*kind*/, double /*count*/) {}
    virtual void OnOPI20Ink(Text /*name*/, double /*level*/) {}

    /// The image editor's comments. Its resource block is announced with its size and follows as hexadecimal lines.
    virtual void OnImageData(const DSCNumbers<7>& /*values*/, Text /*text*/) {}
    virtual void OnArchImageData(const DSCNumbers<7>& /*values*/, Text /*text*/) {}
    virtual void BeginRastronixData(uint32_t /*size*/) {}
    virtual void AddRastronixData(Text /*hexDigits*/) {}
};
