#pragma once

class IDCSInfo;
class IOPIInfo;
struct XoRect;

/// What a server that converts an EPS into page items learns from its comment server.
class EPSConversionClient {
public:
    /// An embedded document that had plates has ended.
    virtual void EndEmbeddedDocument() = 0;
    /// A header that listed plates has ended. The plates are cleared afterwards.
    virtual void BeginEmbeddedDCS(const XoRect& boundingBox, IDCSInfo* plates) = 0;
    /// An OPI image has ended.
    virtual void PlaceOPIImage() = 0;
    /// The stand-in of the OPI image that `info` describes follows. The comment server keeps `info` alive.
    virtual void SetPendingOPIInfo(IOPIInfo* info) = 0;

protected:
    ~EPSConversionClient() = default;
};

/// What a server that draws an EPS learns from its comment server.
class EPSDisplayListClient {
public:
    /// An OPI image has ended.
    virtual void DropPendingOPIInfo() = 0;
    /// The stand-in of the OPI image that `info` describes follows.
    virtual void SetPendingOPIInfo(IOPIInfo* info) = 0;

protected:
    ~EPSDisplayListClient() = default;
};
