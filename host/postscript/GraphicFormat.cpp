/*
 * Holds the one list of formats and derives each format's ID from its name.
 */
#include "host/postscript/GraphicFormat.h"

#include "host/metafile/mac/PICTFormat.h"
#include "host/metafile/windows/EMFFormat.h"
#include "host/metafile/windows/WMFFormat.h"
#include "host/postscript/PostScriptFormat.h"

VRNFormatID GraphicFormat::ID() const
{
    VRNFormatID id{};
    // The array starts zeroed and its last element is not written, so the ID ends in a zero.
    Name().copy(id.data(), id.size() - 1);
    return id;
}

std::span<const GraphicFormat* const> AllFormats()
{
    static const PostScriptFormat postScript;
    static const Metafile::EMFFormat emf;
    static const Metafile::WMFFormat wmf;
    static const Metafile::PICTFormat pict;
    static const GraphicFormat* const formats[] = {&postScript, &emf, &wmf, &pict};
    return formats;
}
