// sdk/clipboard moves data between the application and others. Each internal flavour has a handler, whose boss is also
// the scrap: it holds the data that was last taken in.
#pragma once

#include "sdk/clipboard/ClipboardID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/placing/Flavors.h"
#include "sdk/values/Geometry.h"

#include <map>
#include <string>

class IXoStream;

/// Whether some data can be taken in or given out, and in which flavour.
struct DataExchangeResponse {
    enum Answer : int32_t { kCannot = 0, kCan = 1 };

    static const DataExchangeResponse kInvalidDataExchangeResponse;

    Answer answer = kCannot;
    ExternalFlavor flavor = kNoExternalFlavor;

    explicit operator bool() const { return answer != kCannot; }
    bool operator==(const DataExchangeResponse&) const = default;
};

inline constexpr DataExchangeResponse DataExchangeResponse::kInvalidDataExchangeResponse;

/// An offer to write a flavour once another application asks for it.
struct FlavorPromise {
    enum Kind : int32_t { kOnRequest = 1 };

    Kind kind = kOnRequest;
    ExternalFlavor flavor = kNoExternalFlavor;

    bool operator==(const FlavorPromise&) const = default;
};

/// What another application has put on the clipboard: the bytes of each flavour.
using DataObject = std::map<ExternalFlavor, std::string>;

class IDataExchangeHandler : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDATAEXCHANGEHANDLER;

    /// Called before the scrap takes new data in, and when the clipboard lets go of it.
    virtual void Prepare() = 0;
    virtual void Clear() = 0;
    /// Whether its data may be pasted into a document.
    virtual bool CanPaste() const = 0;
    virtual XoFlavor GetFlavor() const = 0;

    /// Whether it takes the data as a whole, and whether it takes one flavour.
    virtual DataExchangeResponse CanInternalizeData(const DataObject& data) const = 0;
    virtual DataExchangeResponse CanConvertExternalFlavor(ExternalFlavor flavor) const = 0;
    /// These append what is not yet in the list.
    virtual void AddInternalizeableFlavorsToList(VqVector<XoFlavor>& flavors) const = 0;
    virtual void AddExternalizeableFlavorsToList(VqVector<ExternalFlavor>& flavors) const = 0;
    virtual void ExternalizePromises(VqVector<FlavorPromise>& promises) const = 0;

    /// Writes the scrap in an external flavour.
    virtual ErrorCode Externalize(ExternalFlavor flavor, IXoStream* stream) = 0;
    /// Fills the scrap from a stream's position on.
    virtual ErrorCode Internalize(XoFlavor flavor, IXoStream* stream) = 0;
    /// Fills the scrap from the first flavour that it takes; `kFailure` when there is none.
    virtual ErrorCode Internalize(const DataObject& data) = 0;
};

/// On the boss of a handler whose scrap can become a page item.
class IScrapPaster : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRAPPASTER;

    /// Makes an item of the scrap with its top left at a point of the page, and answers its graphic. Failures are the
    /// global error.
    virtual UIDRef Paste(const UIDRef& page, const XoPoint& topLeft) = 0;
};
