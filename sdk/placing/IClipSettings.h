#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/placing/PlacingID.h"
#include "sdk/streams/IXoStream.h"

/// Where the clipping path of a placed graphic, which is its `IPathGeometry`, comes from.
struct ClipSettings {
    enum Source : int32_t { kNoPath = 0, kEmbeddedPath = 3 };

    Source source = kNoPath;

    void ReadWrite(IXoStream* stream) { stream->Xfer(source); }
};

using IClipSettings = IData<ClipSettings, IID_ICLIPSETTINGS.value>;
