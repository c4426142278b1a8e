#pragma once

#include "sdk/drawing/ExportServices.h"
#include "sdk/values/XoString.h"

/// Names what is drawn in the scope as a group that belongs to an item, on a port whose exporter accepts groups.
class [[nodiscard]] GraphicsGroupScope {
public:
    GraphicsGroupScope(IGraphicsPort* port, const char* name, const UIDRef& item);
    GraphicsGroupScope(const GraphicsGroupScope&) = delete;
    GraphicsGroupScope& operator=(const GraphicsGroupScope&) = delete;
    ~GraphicsGroupScope();

private:
    void InstallGraphicsGroup(IRasterExportUtils& utils, const UIDRef& item);

    IGraphicsPort* fPort;
    std::unique_ptr<GroupInstaller> fInstaller;
    XoString fName;
};
