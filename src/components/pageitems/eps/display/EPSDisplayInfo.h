#pragma once

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "enginebinding/CTDXDisplayList.h"
#include "enginebinding/CTDXGraphic.h"
#include "enginebinding/Glyphane.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/objects/CXoUnknown.h"

class GraphicsData;

/// The one implementation of the display cache, with the operations that only this plug-in uses.
class EPSDisplayInfo : public CXoUnknown<IEPSDisplayInfo> {
public:
    using CXoUnknown::CXoUnknown;
    ~EPSDisplayInfo() override { Clear(); }

    static EPSDisplayInfo& From(IEPSDisplayInfo* cache) { return *static_cast<EPSDisplayInfo*>(cache); }

    void SetDisplayListPort(NEXContainerHandle port, bool portFlag) override;
    void SetDisplayList(const CTDXDisplayList& list) override;
    void SetFontSet(NEXContainerHandle fontSet) override { fFontSet = CGYFontSet(fontSet); }
    void SetResolution(XoReal resolution) override { fResolution = resolution; }
    void SetParseFlag(bool flag) override { fParseFlag = flag; }
    void SetUserValue(int32_t value) override { fUserValue = value; }
    void SetBuildVariant(bool variant) override { fBuildVariant = variant; }

    NEXContainerHandle GetDisplayListPort() const override { return fPort.Get(); }
    CTDXDisplayList GetDisplayList() const override { return CTDXDisplayList(fList.Get()); }
    NEXContainerHandle GetFontSet() const override { return fFontSet.Get(); }
    XoReal GetResolution() const override { return fResolution; }
    bool GetParseFlag() const override { return fParseFlag; }
    bool GetPortFlag() const override { return fPortFlag; }
    int32_t GetUserValue() const override { return fUserValue; }
    bool GetBuildVariant() const override { return fBuildVariant; }

    void CopyFrom(const IEPSDisplayInfo* other) override;

    /// Lets go of every engine object. The build variant, the user value and the colour settings stay.
    void Clear();

    /// Notes the item's present colour settings as those of the cached drawing.
    void RecordColorSettings() { fColorSettings = ReadColorSettings(); }
    /// Whether nothing is cached, or was cached under other colour settings.
    bool NeedsRebuild() const;

    /// Makes a graphic of the recorded drawing in which nothing overprints; true when it exists afterwards.
    bool BuildOverprintStrippedGraphic(const GraphicsData* data);
    const CTDXGraphicGroup& GetStrippedGraphic() const { return fStrippedGraphic; }
    /// Whether that graphic was made for a port that blends colours.
    bool IsStrippedGraphicForBlending() const { return fStrippedForBlending; }

private:
    using ColorSettings = PerColorFamily<ProfileSource>;
    static constexpr ColorSettings kDocumentSettings{ProfileSource::kDocument, ProfileSource::kDocument,
                                                     ProfileSource::kDocument, ProfileSource::kDocument};

    ColorSettings ReadColorSettings() const;

    CTDXPort fPort;
    CTDXDisplayList fList;
    CGYFontSet fFontSet;
    XoReal fResolution = 0;
    bool fParseFlag = false;
    bool fPortFlag = false;
    bool fBuildVariant = true;
    ColorSettings fColorSettings = kDocumentSettings;
    int32_t fUserValue = 0;
    CTDXGraphicGroup fStrippedGraphic;
    bool fStrippedForBlending = false;
};
