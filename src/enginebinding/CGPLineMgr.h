#pragma once

#include "enginebinding/CTDXPort.h"

/// A pipeline: a row of segments, each of which changes what is drawn on its way into a port.
class CGPLineMgr : public NEXInterfaceWrapper<GPLineMgrProcs> {
public:
    using NEXWrapper::NEXWrapper;

    static CGPLineMgr NewMgr() { return NEXNew<CGPLineMgr>(&GPLineMgrProcs::NewMgr); }
    /// A segment that turns overprinting off.
    static CNEXContainerRef CreateStripOverprintSegment()
    {
        return NEXNew<CNEXContainerRef>(&GPLineMgrProcs::CreateStripOverprintSegment);
    }

    void AppendSegment(const CNEXContainerRef& segment) const { Call(&GPLineMgrProcs::AppendSegment, segment.Get()); }
    /// Puts the pipeline before a port, and answers its entrance: the port to draw into from now on.
    [[nodiscard]] CTDXPort InstallInTDXPort(const CTDXPort& port) const
    {
        return CTDXPort(Ask(&GPLineMgrProcs::InstallInTDXPort, port.Get()), kAdopt);
    }
};
