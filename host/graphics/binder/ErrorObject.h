#pragma once

#include "host/graphics/EngineObject.h"
#include "host/graphics/binder/StringAtom.h"

/// What an error handle points to. Host code raises and catches errors as `CNEXError`.
struct NEXError final : EngineObject {
    NEXError(const char* text, const char* component, uint32_t id = 0, uint64_t info1 = 0, uint64_t info2 = 0)
        : message(NEXStringAtom::Intern(text)), component(component), id(id), info{info1, info2}
    {
    }
    ~NEXError() override { message->Release(); }

    NEXStringAtom* const message;
    const std::string component;
    const uint32_t id;
    const uint64_t info[2];
};
