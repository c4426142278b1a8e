// What a port that has `IOutputPort` says about OPI references.
#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/print/PrintID.h"

struct ExportPreferences {
    /// Whether a linked EPS is exported as a reference to its file.
    bool omitsEPS = false;
};

using IExportPreferences = IData<ExportPreferences, IID_IEXPORTPREFERENCES.value>;
/// From the port's user space to the exported page.
using IExportGeometry = IData<XoMatrix, IID_IEXPORTGEOMETRY.value>;
