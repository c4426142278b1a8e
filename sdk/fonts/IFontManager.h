// sdk/fonts finds the fonts that are installed, and measures text in them.
#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/fonts/FontsID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/XoString.h"

#include <memory>
#include <span>

/// A font that the font manager found.
class IXoFont {
public:
    enum class Status { kNotInstalled = 0, kInstalled = 1 };

    virtual ~IXoFont() = default;

    virtual Status GetStatus() const = 0;
    /// The design coordinates of a multiple-master font, to read or to change; empty for any other font.
    virtual std::span<int32_t> GetDesignVector() = 0;
    /// The font engine's font, lent.
    virtual NEXContainerHandle GetEngineFont() const = 0;
};

/// A font at one size and slant.
class IFontInstance {
public:
    virtual ~IFontInstance() = default;

    /// One glyph for each UTF-16 unit; 0 where the font lacks the character.
    virtual std::vector<uint32_t> GetGlyphIDs(std::u16string_view text) const = 0;
    /// How far the glyph moves the pen along the line, in the units of the matrix.
    virtual XoReal GetAdvance(uint32_t glyph) const = 0;
    /// Maps ems into user space.
    virtual const XoMatrix& GetMatrix() const = 0;
    /// The font engine's font, lent.
    virtual NEXContainerHandle GetEngineFont() const = 0;
};

/// On the session and on each document. Fonts go by their PostScript names.
class IFontManager : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFONTMANAGER;

    enum class WritingDirection { kHorizontal = 0, kVertical = 2 };

    /// The font to use when nothing says which.
    virtual XoString GetDefaultFontName() const = 0;
    virtual bool HasFont(const XoString& name) const = 0;
    /// The font of that name, or null.
    virtual std::unique_ptr<IXoFont> FindFont(const XoString& name) const = 0;
    /// A font under a matrix that maps its ems into user space.
    virtual std::unique_ptr<IFontInstance> NewFontInstance(const IXoFont& font, const XoMatrix& matrix,
                                                           WritingDirection direction) const = 0;
};
