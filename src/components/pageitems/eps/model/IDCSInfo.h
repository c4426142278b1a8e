#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/XoString.h"

/// The plates of a DCS file, each a file of its own or a range of the same file. The setters do not mark the object
/// as changed: they are for standalone objects and for items that are just being made.
class IDCSInfo : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDCSINFO;

    /// Leaves kind 0 and no plates.
    virtual void Clear() = 0;
    /// The kind is the header's `PlateFlag` bits.
    virtual void SetKind(int16_t kind) = 0;
    /// These append a plate, up to 65535 in all.
    virtual void AddPlateAtOffset(std::string_view name, double offset, double length) = 0;
    virtual void AddPlateFile(std::string_view name, std::string_view file) = 0;

    virtual uint16_t GetPlateCount() const = 0;
    virtual int16_t GetKind() const = 0;
    /// These answer from the plate at the index or the first of the name; empty or 0 when there is none.
    virtual XoString GetPlateName(uint16_t index) const = 0;
    virtual XoString GetPlateFileByName(const XoString& name) const = 0;
    virtual XoString GetPlateFile(uint16_t index) const = 0;
    virtual int32_t GetPlateOffsetByName(const XoString& name) const = 0;
    virtual int32_t GetPlateOffset(uint16_t index) const = 0;
    virtual int32_t GetPlateLengthByName(const XoString& name) const = 0;
    virtual int32_t GetPlateLength(uint16_t index) const = 0;
    virtual bool IsEmpty() const = 0;

    /// Takes the other's kind, and appends its plates.
    virtual void CopyFrom(const IDCSInfo* other) = 0;
    /// Stores or reads the kind and the plates.
    virtual void ReadWrite(IXoStream* stream) = 0;
};
