// The host and the converter talk in messages: a 64-bit length in the machine's byte order, and that many bytes. The
// host sends a document. The converter answers with the summary as JSON, null after a failure, and then with the PDF.
#pragma once

#include "host/svg/SVGConversion.h"

#include <nlohmann/json.hpp>

using MessageLength = uint64_t;

/// What goes before a message.
inline std::string LengthPrefix(std::string_view message)
{
    const MessageLength length = message.size();
    return {reinterpret_cast<const char*>(&length), sizeof length};
}

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SVGConversion, width, height, fonts, lacksFont)
