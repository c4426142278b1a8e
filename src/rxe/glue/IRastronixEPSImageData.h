// rxe/glue joins the reader to the host and the graphics engine: streams, JPEG decoding, images, colours and clips.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/engine/EngineHandle.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

class IGraphicsPort;
class XoString;

/// Why a file's pixels can or cannot be read directly.
enum RastronixOpenCode : uint32_t {
    kRastronixOpenOK = 0,
    /// The file is missing, damaged or not the image editor's.
    kRastronixOpenUnreadable = 1,
    kRastronixOpenVectorMasked = 2,
    kRastronixOpenUnsupportedDepth = 3,
    kRastronixOpenDuotone = 4,
    kRastronixOpenNoJPEGDecoder = 5,
    kRastronixOpenCIEBased = 7,
};

/// The process colours of an image. One of n plates without process colours has `kRastronixOneInk << (n - 1)`.
enum RastronixInkModel : uint32_t {
    kRastronixUnknownInks = 0,
    kRastronixGrayInks = 1,
    kRastronixRGBInks = 2,
    kRastronixCMYKInks = 4,
    kRastronixLabInks = 8,
    kRastronixOneInk = 32,
};

/// The image behind an EPS item whose file the image editor wrote; on every EPS item. Each operation opens the linked
/// file anew, and answers false, 0 or null when that fails.
class IRastronixEPSImageData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRASTRONIXEPSIMAGEDATA;

    /// Whether the file opens and all of its plates are there.
    virtual bool IsDataAvailable(RastronixOpenCode* code = nullptr) = 0;
    /// An engine image, with a reference for the caller, that reads its pixels as it is drawn and tells `progress`,
    /// which may be null. The matrix scales pixels to points.
    virtual NEXContainerHandle CreateImage(XoMatrix& matrix, NEXContainerHandle progress) = 0;
    /// Clips to the image's clipping path, in points from the image's top left, or with `flip` from its bottom left.
    virtual void ClipTDXPort(NEXContainerHandle port, bool flip) = 0;
    /// The same for a host port.
    virtual void ClipGraphicsPort(IGraphicsPort* port, bool flip) = 0;
    /// The pixels to the inch.
    virtual bool GetResolution(double& x, double& y) = 0;
    /// A `RastronixInkModel` and the number of further inks, for the kinds of image that the flags ask about.
    virtual uint32_t GetInkModel(bool plates, bool composite, uint32_t& spotInks) = 0;
    /// The embedded profile, with a reference for the caller, when the colour settings honour it.
    virtual NEXContainerHandle GetColorProfile() = 0;
    /// Whether the file embeds a profile, honoured or not.
    virtual bool HasICCProfile() = 0;
    /// The name of the honoured profile, or "CSA" for a CIE-based colour space in the PostScript.
    virtual bool GetICCProfileDescription(XoString& text) = 0;
    /// Whether the file has an `%ArchImageData` comment.
    virtual bool IsArchImageData() = 0;
    /// Whether the image prints with its own halftone screens, and byte 3 of its EPS options, which is also the answer.
    virtual bool GetEPSOptionFlags(bool& screens, bool& byte3) = 0;
};
