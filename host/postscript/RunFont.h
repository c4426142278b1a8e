#pragma once

#include "host/graphics/Font.h"
#include "host/graphics/binder/FontEncoding.h"
#include "sdk/postscript/IvrnFont.h"

/// The font of a text record. The interpreter hands on plain outline fonts: it has already resolved composite fonts
/// into placed glyphs, and multiple-master fonts into one design.
class RunFont final : public qdf_BaseClass<IvrnFont> {
public:
    explicit RunFont(Ref<Font> font) : fFont(std::move(font)) {}

    std::string GetName() const override { return fFont->Name(); }
    Kind GetKind() const override { return Kind::kSimple; }
    size_t GetDesignVector(std::span<float>) const override { return 0; }
    NEXContainerHandle GetEngineFont() const override { return fFont.get(); }

private:
    Ref<Font> fFont;
};

/// The encoding of every text record.
class RunEncoding final : public qdf_BaseClass<IvrnEncoding> {
public:
    std::string GetCMapName() const override { return {}; }
    NEXContainerHandle GetEngineEncoding() const override { return fEncoding.get(); }

private:
    Ref<FontEncoding> fEncoding = MakeRef<FontEncoding>("UTF-8");
};
