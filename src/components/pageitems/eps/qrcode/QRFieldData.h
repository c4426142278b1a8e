#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/XoString.h"

#include <array>

/// The base of a kind of payload: texts that are stored one after the other, and nothing else.
template <class Interface, size_t count>
class QRFieldData : public CXoUnknown<Interface> {
public:
    using CXoUnknown<Interface>::CXoUnknown;

    void CopyFrom(const Interface* other) override
    {
        this->PreDirty();
        // Each kind's interface has one implementation.
        fFields = static_cast<const QRFieldData*>(other)->fFields;
    }

    void ReadWrite(IXoStream* stream)
    {
        for (XoString& field : fFields)
            field.ReadWrite(stream);
    }

protected:
    void SetField(size_t field, const XoString& value) { this->SetIfChanged(fFields[field], value); }
    const XoString& Field(size_t field) const { return fFields[field]; }
    std::string UTF8(size_t field) const { return fFields[field].GetUTF8String(); }

private:
    std::array<XoString, count> fFields;
};
