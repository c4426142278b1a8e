// The host's colour management. Handles that these services answer live as long as the host, unless a sentence says
// otherwise.
#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/engine/EngineHandle.h"
#include "sdk/engine/EngineTypes.h"
#include "sdk/objects/InterfacePtr.h"

#include <array>

class IView;

/// A value for each of gray, RGB, CMYK and Lab, in the order of `TDXColorFamily`.
template <class Value>
using PerColorFamily = std::array<Value, 4>;

/// A utility: the profiles and colour spaces that a document works in. The document may be null.
class IColorSpaceUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOLORSPACEUTILS;

    /// What colours of the family mean when they bring no profile of their own.
    virtual NEXContainerHandle GetWorkingProfile(IDataBase* document, TDXColorFamily family) const = 0;
    virtual NEXContainerHandle GetWorkingSpace(IDataBase* document, TDXColorFamily family) const = 0;
    /// The screen's RGB.
    virtual NEXContainerHandle GetMonitorProfile() const = 0;
    virtual NEXContainerHandle GetMonitorSpace() const = 0;
};

/// A utility for hosts whose colour management can be turned off or differs from item to item. The stand-in has none.
class IColorManagementUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOLORMANAGEMENTUTILS;

    virtual bool IsOff() const = 0;
    /// Converts colours by the item's settings until `EndItem`, for `destinationProfile` if there is one.
    virtual void BeginItem(const UIDRef& item, NEXContainerHandle destinationProfile) = 0;
    virtual void EndItem() = 0;
};

bool IsColorManagementOff();

/// Has colours converted by an item's settings until the end of the scope.
class [[nodiscard]] ItemColorScope {
public:
    explicit ItemColorScope(const UIDRef& item, NEXContainerHandle destinationProfile = nullptr);
    ItemColorScope(const ItemColorScope&) = delete;
    ItemColorScope& operator=(const ItemColorScope&) = delete;
    ~ItemColorScope();

private:
    InterfacePtr<IColorManagementUtils> fUtils;
};

/// Which profile an item's colours of one family have.
enum class ProfileSource : int32_t { kDocument = 1, kNamed = 2, kEmbedded = 3 };

/// On an item that has colour settings of its own.
class IItemColorSettings : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMCOLORSETTINGS;

    virtual ProfileSource GetProfileSource(TDXColorFamily family) const = 0;
};

/// What a document does with the profiles of placed graphics.
enum class ProfilePolicy : uint32_t {
    kOff = FourCC("off "),
    kPreserveNumbers = FourCC("pdil"),
    kPreserveProfiles = FourCC("pres")
};

/// On the workspace of a document that has colour policies.
class IColorPolicy : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOLORPOLICY;

    virtual ProfilePolicy GetPolicy(TDXColorFamily family) const = 0;

    bool UsesEmbeddedProfiles(TDXColorFamily family) const
    {
        const ProfilePolicy policy = GetPolicy(family);
        return policy != ProfilePolicy::kOff && policy != ProfilePolicy::kPreserveNumbers;
    }
};

/// On a port: whose embedded profiles it honours; at first those of every family.
class IPortColorSettings : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPORTCOLORSETTINGS;

    virtual void SetUsesEmbeddedProfiles(TDXColorFamily family, bool uses) = 0;
    virtual bool UsesEmbeddedProfiles(TDXColorFamily family) const = 0;
};

/// A utility: sets up the colour conversion of engine ports.
class IPortColorUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPORTCOLORUTILS;

    /// From now on the port takes colours of the marked families as the document's, whatever profile they bring.
    virtual void IgnoreEmbeddedProfiles(NEXContainerHandle enginePort, const PerColorFamily<bool>& ignored) = 0;
    /// Makes the engine port treat profiles as a host port does; nothing happens without settings.
    virtual void ApplySettings(NEXContainerHandle enginePort, const IPortColorSettings* settings) = 0;
    /// Makes the engine port treat profiles as the document's policies say; nothing happens without a document.
    virtual void ApplyDocumentSettings(NEXContainerHandle enginePort, IDataBase* document) = 0;
};

/// A utility for drawing that simulates inks.
class IOverprintPreviewUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOVERPRINTPREVIEWUTILS;

    /// The colour space in which the document's colours are put together.
    virtual NEXContainerHandle GetBlendingSpace(IDataBase* document) const = 0;
    virtual bool IsPreviewing(const IView* view) const = 0;
};
