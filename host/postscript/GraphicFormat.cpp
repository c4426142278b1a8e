#include "host/postscript/GraphicFormat.h"

#include "host/postscript/PostScriptFormat.h"

VRNFormatID GraphicFormat::ID() const
{
    VRNFormatID id{};
    Name().copy(id.data(), id.size() - 1);
    return id;
}

std::span<const GraphicFormat* const> AllFormats()
{
    static const PostScriptFormat postScript;
    static const GraphicFormat* const formats[] = {&postScript};
    return formats;
}
