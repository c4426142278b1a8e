// Services of a host with windows, cloud storage or version control. The stand-in has none of these.
#pragma once

#include "sdk/images/IImageAttributes.h"
#include "sdk/links/ILink.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/SourcesID.h"

/// A session preference: the cloud document that is being placed.
class ICloudPlacingPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICLOUDPLACINGPREFS;

    virtual bool IsPlacingCloudDocument() const = 0;
    /// Its local file; empty when it has none.
    virtual PWFile GetFile() const = 0;
    /// In UTF-8.
    virtual std::string GetCloudID() const = 0;
};

/// Null unless a cloud document is being placed.
inline InterfacePtr<ICloudPlacingPrefs> QueryCloudPlacing()
{
    const auto preferences = QuerySessionPreferences<ICloudPlacingPrefs>();
    return preferences && preferences->IsPlacingCloudDocument() ? preferences : nullptr;
}

/// A utility: whether cloud documents can be reached.
using ICloudUtils = IData<bool, IID_ICLOUDUTILS.value>;

/// On a document: its identifier in the cloud; nothing while it is not there.
using ICloudDocument = IData<std::optional<std::string>, IID_ICLOUDDOCUMENT.value>;

class ICloudLibraryUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICLOUDLIBRARYUTILS;

    virtual bool IsOwnURI(const URI& uri) const = 0;
    /// Makes the asset of that name available.
    virtual void Resolve(const std::string& name) = 0;
};

class IManagedResourceUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMANAGEDRESOURCEUTILS;

    /// Whether the resource is looked after by somebody else, so that nothing should link to it.
    virtual bool Claims(const ILinkResource* resource) const = 0;
};

/// A utility of hosts that list what they know of each link's image.
class ILinkInfoUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKINFOUTILS;

    virtual void ImageAttributesWereCopied(const IImageAttributes* from, IImageAttributes* to) = 0;
};

class IVersionControlUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IVERSIONCONTROLUTILS;

    /// Answers `kFailure` when the global error tells more.
    virtual ErrorCode CheckIn(const UIDRef& document, Vq::UIFlags uiFlags, const XoString& comment) = 0;
};

/// On the session: what the user is working with.
class IUserFocus : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IUSERFOCUS;

    virtual bool Has(XoIID kind) const = 0;
};

/// A utility: whether the drawings that are being made will outlive their calls.
using IRetainedDrawingPolicy = IData<bool, IID_IRETAINEDDRAWINGPOLICY.value>;

/// On a view: the window that it lies in, or null.
using IViewValues = IData<const void*, IID_IVIEWVALUES.value>;

/// How the session shows that it is drawing a document which has no window.
struct DrawingMode {
    enum Kind : int32_t { kUnattended = 0, kInWindow = 1, kImporting = 4 };

    Kind kind = kUnattended;
    const void* window = nullptr;
};
using IDrawingMode = IData<DrawingMode, IID_IDRAWINGMODE.value>;

/// Gives a session that has a drawing mode another until the end of the scope. Without a window it keeps the present.
class [[nodiscard]] ScopedDrawingMode {
public:
    explicit ScopedDrawingMode(DrawingMode::Kind kind, const void* window = nullptr)
    {
        SetData<IDrawingMode>(fMode, {kind, window ? window : fSaved.window});
    }
    ScopedDrawingMode(const ScopedDrawingMode&) = delete;
    ScopedDrawingMode& operator=(const ScopedDrawingMode&) = delete;
    ~ScopedDrawingMode() { SetData<IDrawingMode>(fMode, fSaved); }

private:
    const InterfacePtr<IDrawingMode> fMode = QuerySession<IDrawingMode>();
    const DrawingMode fSaved = GetData<IDrawingMode>(fMode);
};
