#pragma once

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "enginebinding/CTDXPrintPSResInfoClient.h"
#include "sdk/swatches/Swatch.h"

/// Tells the engine what an EPS needs and carries, from its comments and from the swatches made for its colours. The
/// fonts and procsets are copied when the tag table is loaded; all else is looked up at each question.
class XoPSPassThroughResServer final : public TDXPrintPSResInfoClient {
public:
    struct ProcSet {
        XoString name;
        ProcSetVersion version;
    };

    bool FontNeeded(int32_t index, TDXResourceName* name) override;
    bool FontSupplied(int32_t index, TDXResourceName* name) override;
    bool ProcNeeded(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) override;
    bool ProcSupplied(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) override;
    bool Ink(int32_t index, TDXResourceName* name, float* value) override;
    bool NInk(int32_t index, TDXResourceName* name) override;
    bool RGBColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) override;
    bool CMYKCustomColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) override;
    bool CMYKProcessColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) override;
    void ProcessColorsUsed(bool& cyan, bool& magenta, bool& yellow, bool& black) override;

    /// Mark a plate as used, whatever the comments say.
    void SetCyanUsed() { fKnownPlates[0] = true; }
    void SetMagentaUsed() { fKnownPlates[1] = true; }
    void SetYellowUsed() { fKnownPlates[2] = true; }
    void SetBlackUsed() { fKnownPlates[3] = true; }

    /// Append to what is answered.
    void AddSuppliedFont(const XoString& name) { fSuppliedFonts.push_back(name); }
    void AddNeededFont(const XoString& name) { fNeededFonts.push_back(name); }
    void AddSuppliedProcSet(const ProcSet& procSet) { fSuppliedProcSets.push_back(procSet); }
    void AddNeededProcSet(const ProcSet& procSet) { fNeededProcSets.push_back(procSet); }

    /// The table, which may be null, must outlive the questions.
    void LoadFromTagTable(IEPSTagTable* tagTable);
    void SetDependents(std::vector<UIDRef> swatches) { fDependents = std::move(swatches); }

private:
    using Plates = std::array<bool, 4>;

    bool SpotColor(ColorSpaceID space, int32_t index, TDXResourceName* name, TDXResourceColor* color) const;
    void AddPlatesOfCustomColor(const XoString& swatchName, Plates& plates) const;

    VqVector<XoString> fNeededFonts;
    VqVector<XoString> fSuppliedFonts;
    VqVector<ProcSet> fNeededProcSets;
    VqVector<ProcSet> fSuppliedProcSets;
    IEPSTagTable* fTagTable = nullptr;
    Plates fKnownPlates{};
    std::vector<UIDRef> fDependents;
};
