#pragma once

#include "sdk/objects/IXoUnknown.h"

#include <string>

/// A text in 8-bit bytes. A boss carries it under an ID that says what the text is.
class IByteStreamData : public IXoUnknown {
public:
    virtual const std::string& GetData() const = 0;
    virtual void SetData(const std::string& text) = 0;
};
