#pragma once

#include "sdk/placing/IImportProvider.h"

/// The formats of the place provider, in the order in which it lists them.
enum class GraphicKind : int32_t { kEPS, kPICT, kWMF, kEMF };

/// What a stream turned out to be.
struct StreamRecognition {
    /// Looks at the stream's first bytes and asks the parsing library. Rewinds the stream.
    static StreamRecognition Of(IXoStream* stream);

    IImportProvider::ImportAbility ability = IImportProvider::kCannotImport;
    /// Set unless the stream cannot be imported.
    std::optional<GraphicKind> kind = std::nullopt;
    bool fromIllustrationProduct = false;
};
