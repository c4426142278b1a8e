// Leaving the full drawing of an item to a view that will do it when idle.
#pragma once

#include "sdk/drawing/GraphicsData.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/session/ISession.h"

inline bool DefersGraphics()
{
    const auto preferences = QuerySessionPreferences<IDeferredDrawingPreferences>();
    return preferences && preferences->DefersGraphics();
}

/// Nothing happens without such a view.
inline void TellView(const GraphicsData* data, void (IDeferredDrawing::*tell)(const UIDRef&), const IXoUnknown* item)
{
    if (const InterfacePtr<IDeferredDrawing> view{data->GetView()})
        (view.get()->*tell)(GetUIDRef(item));
}
