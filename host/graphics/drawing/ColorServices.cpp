/*
 * Supplies the colour interfaces of ports and of the shared utilities. PortColorSettings remembers
 * for each colour family whether embedded profiles count, and PortColorUtils carries such choices
 * over to an engine port, family by family. The profile and space queries answer from the engine's
 * defaults, whatever database is passed.
 */
#include "host/core/BossTable.h"
#include "host/graphics/Port.h"
#include "host/graphics/binder/Serve.h"
#include "sdk/document/IDocument.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

// The families to walk through when settings are applied; one left out here would keep its
// embedded profiles whatever the settings say.
constexpr PerColorFamily<TDXColorFamily> kFamilies{TDXColorFamily::kGray, TDXColorFamily::kRGB, TDXColorFamily::kCMYK,
                                                   TDXColorFamily::kLab};

/// Every document works in the engine's default profiles.
class ColorSpaceUtils : public CXoUnknown<IColorSpaceUtils> {
public:
    using CXoUnknown::CXoUnknown;

    NEXContainerHandle GetWorkingProfile(IDataBase*, TDXColorFamily family) const override
    {
        return ColorProfile::Default(family).get();
    }
    NEXContainerHandle GetWorkingSpace(IDataBase*, TDXColorFamily family) const override
    {
        return ColorSpace::Device(family).get();
    }
    // The monitor is taken to be the default RGB profile; no database is needed, as
    // GetWorkingProfile does not look at it.
    NEXContainerHandle GetMonitorProfile() const override { return GetWorkingProfile(nullptr, TDXColorFamily::kRGB); }
    NEXContainerHandle GetMonitorSpace() const override { return GetWorkingSpace(nullptr, TDXColorFamily::kRGB); }
};

class PortColorSettings : public CXoUnknown<IPortColorSettings> {
public:
    using CXoUnknown::CXoUnknown;

    void SetUsesEmbeddedProfiles(TDXColorFamily family, bool uses) override { fIgnored.at(size_t(family)) = !uses; }
    bool UsesEmbeddedProfiles(TDXColorFamily family) const override { return !fIgnored.at(size_t(family)); }

private:
    // Kept as the opposite of what the interface asks, so that the zeroed array means that every
    // family uses its embedded profiles.
    PerColorFamily<bool> fIgnored{};
};

class PortColorUtils : public CXoUnknown<IPortColorUtils> {
public:
    using CXoUnknown::CXoUnknown;

    void IgnoreEmbeddedProfiles(NEXContainerHandle enginePort, const PerColorFamily<bool>& ignored) override
    {
        // Families that are not marked are left as they are: a second call can add to those
        // ignored by the port, but does not take any back.
        for (const TDXColorFamily family : kFamilies)
            if (ignored[size_t(family)])
                RequireHandle<Port>(enginePort).IgnoreProfiles(family);
    }

    void ApplySettings(NEXContainerHandle enginePort, const IPortColorSettings* settings) override
    {
        IgnoreUnusedProfiles(enginePort, settings);
    }

    void ApplyDocumentSettings(NEXContainerHandle enginePort, IDataBase* document) override
    {
        if (document)
            IgnoreUnusedProfiles(enginePort, QueryPreferences<IColorPolicy>(document).get());
    }

private:
    // A template because port settings and a document's colour policy are separate interfaces that
    // both offer UsesEmbeddedProfiles.
    template <class Settings>
    static void IgnoreUnusedProfiles(NEXContainerHandle enginePort, const Settings* settings)
    {
        // Null settings change nothing, which covers a document whose policy cannot be found.
        for (const TDXColorFamily family : kFamilies)
            if (settings && !settings->UsesEmbeddedProfiles(family))
                RequireHandle<Port>(enginePort).IgnoreProfiles(family);
    }
};

class OverprintPreviewUtils : public CXoUnknown<IOverprintPreviewUtils> {
public:
    using CXoUnknown::CXoUnknown;

    // Blending is in CMYK for every document, unlike the working spaces above, which follow the
    // family asked for.
    NEXContainerHandle GetBlendingSpace(IDataBase*) const override { return ColorSpace::CMYK().get(); }
    bool IsPreviewing(const IView* view) const override { return view && view->ShowsOverprint(); }
};

HOST_IMPLEMENTATION(ColorSpaceUtils);
HOST_IMPLEMENTATION(PortColorSettings);
HOST_IMPLEMENTATION(PortColorUtils);
HOST_IMPLEMENTATION(OverprintPreviewUtils);

// The settings belong to each port's boss, while the three utilities sit on the shared utilities
// boss and keep no state of their own.
const BossTable kBosses{
    AddTo(kGraphicsPortBoss, {{IID_IPORTCOLORSETTINGS, Host("PortColorSettings")}}),
    AddTo(kUtilsBoss,
          {
              {IID_ICOLORSPACEUTILS, Host("ColorSpaceUtils")},
              {IID_IPORTCOLORUTILS, Host("PortColorUtils")},
              {IID_IOVERPRINTPREVIEWUTILS, Host("OverprintPreviewUtils")},
          }),
};

} // namespace
