#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/swatches/SwatchID.h"
#include "sdk/values/XoString.h"

#include <array>

/// Gathers the inks that items and swatches use.
class InkCollector {
public:
    enum ProcessInk { kCyan, kMagenta, kYellow, kBlack };

    explicit InkCollector(bool spotsOnly = false) : fSpotsOnly(spotsOnly) {}

    /// Whether process inks are of no interest.
    bool WantsSpotsOnly() const { return fSpotsOnly; }
    void AddProcessInk(ProcessInk ink) { fProcess[ink] = true; }
    void AddSpotInk(const XoString& name);

    const std::array<bool, 4>& GetProcessInks() const { return fProcess; }
    /// In the order of their first use.
    const std::vector<XoString>& GetSpotInks() const { return fSpots; }

private:
    bool fSpotsOnly;
    std::array<bool, 4> fProcess{};
    std::vector<XoString> fSpots;
};

/// On page items and swatches.
class IInkResources : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IINKRESOURCES;

    virtual void CollectInkResources(InkCollector& collector) = 0;
};

/// On an item that uses swatches.
class ISwatchReferenceData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISWATCHREFERENCEDATA;

    /// Appends the swatches that are not yet in the list.
    virtual void GetSwatchReferences(UIDList& swatches) = 0;
};

/// Keeps the document's account of which inks and swatches its placed graphics use.
class IInkUsageUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IINKUSAGEUTILS;

    /// Marks the item's spot inks as imported, and its swatches as not to be deleted.
    virtual void ItemWasImported(const UIDRef& item) = 0;
    /// Frees the spot swatches that no other item uses.
    virtual ErrorCode ItemsWillBeDeleted(const UIDList& items) = 0;
};
