#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/TDXPortProcs.h"

/// A drawing that the host has recorded, or a group of them.
class CTDXGraphic : public NEXInterfaceWrapper<TDXGraphicProcs> {
public:
    using NEXWrapper::NEXWrapper;

    TDXGraphicType GetType() const { return Ask(&TDXGraphicProcs::GetType); }
};

class CTDXGraphicGroup : public NEXInterfaceWrapper<TDXGraphicGroupProcs, CTDXGraphic> {
public:
    using NEXInterfaceWrapper<TDXGraphicGroupProcs, CTDXGraphic>::NEXWrapper;

    /// An empty group, whose members are mapped by `matrix`.
    static CTDXGraphicGroup NewGraphicGroup(const TDXMatrix& matrix)
    {
        return NEXNew<CTDXGraphicGroup>(&TDXGraphicGroupProcs::NewGraphicGroup, matrix);
    }

    /// Adds a member that is drawn with these `kTDXPort` bits.
    void AddGraphic(const CTDXGraphic& graphic, uint32_t portOptions) const
    {
        Call(&TDXGraphicGroupProcs::AddGraphic, graphic.Get(), portOptions);
    }
};
