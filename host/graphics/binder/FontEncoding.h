#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/GYProcs.h"

/// What the bytes of a text mean.
class FontEncoding final : public EngineObject {
public:
    /// `charset` is a name that iconv knows, such as "UTF-8".
    explicit FontEncoding(std::string charset) : fCharset(std::move(charset)) {}
    /// Null for an unknown number.
    static Ref<FontEncoding> Predefined(GYPreDefEncoding encoding);

    /// The same text in another encoding; nothing when the bytes are no text of this one, or the other lacks a
    /// character.
    std::optional<std::string> Translate(std::string_view bytes, const FontEncoding& target) const;

private:
    const std::string fCharset;
};
