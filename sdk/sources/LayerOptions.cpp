/*
 * Compares two sets of layer choices and carries the earlier ones over.
 */
#include "sdk/sources/LayerOptions.h"

#include "sdk/streams/IXoStream.h"

#include <algorithm>

void LayerChoice::ReadWrite(IXoStream* stream)
{
    stream->XferAll(name, index, shown, parent, flags);
}

bool LayerOptions::HasLayersOf(const LayerOptions& other) const
{
    // Names must match in number and order: A, B differs from B, A.
    return std::equal(layers.begin(), layers.end(), other.layers.begin(), other.layers.end(),
                      [](const LayerChoice& a, const LayerChoice& b) { return a.name == b.name; });
}

bool LayerOptions::ShowsSameAs(const LayerOptions& other) const
{
    // HasLayersOf goes first, since the three-iterator std::equal needs equal counts.
    return active == other.active && HasLayersOf(other) &&
           std::equal(layers.begin(), layers.end(), other.layers.begin(),
                      [](const LayerChoice& a, const LayerChoice& b) { return a.shown == b.shown; });
}

bool LayerOptions::Reconcile(const LayerOptions& earlier, UpdateMode how)
{
    // Taken before the copy below, which would hide the difference: a layer shown earlier but
    // hidden now gives true, yet ends up shown.
    const bool differed = !ShowsSameAs(earlier);
    if (how == kKeepChoices && HasLayersOf(earlier)) {
        for (size_t index = 0; index < layers.size(); ++index)
            layers[index].shown = earlier.layers[index].shown;
    }
    return differed;
}

void LayerOptions::ReadWrite(IXoStream* stream)
{
    stream->XferAll(active, mode, flags, layers);
}
