/*
 * Holds a counted atom together with the address of its text, which is fetched once so that
 * reading it needs no engine call.
 */
#include "enginebinding/CNEXStringAtom.h"

#include "enginebinding/NEXBinder.h"

namespace {

const NEXStringProcs* Strings()
{
    return NEXTable<NEXStringProcs>::Loaded();
}

} // namespace

CNEXStringAtom::CNEXStringAtom(const char* text)
    : CNEXStringAtom(text && Strings() ? Strings()->NewStringAtom(text) : nullptr, true)
{
}

CNEXStringAtom::CNEXStringAtom(NEXStringAtomHandle atom, bool adopt)
{
    if (!atom || !Strings())
        return;
    if (!adopt)
        Strings()->AddRef(atom);
    fAtom = atom;
    fText = Strings()->GetCString(atom);
}

CNEXStringAtom& CNEXStringAtom::operator=(CNEXStringAtom other) noexcept
{
    std::swap(fAtom, other.fAtom);
    std::swap(fText, other.fText);
    // The parameter now holds the old atom and releases it when it is destroyed, which also makes
    // self-assignment harmless.
    return *this;
}

CNEXStringAtom::~CNEXStringAtom()
{
    if (fAtom)
        Strings()->DeleteStringAtom(fAtom);
}
