#pragma once

#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiFileObject.h"

/// A process plate and the names that it goes by.
struct OpiProcessPlate {
    OpiPlate plate;
    std::string_view name;
    /// What the separation procedures call it.
    char letter;
};

inline constexpr OpiProcessPlate kOpiProcessPlates[] = {{OpiPlate::kCyan, "Cyan", 'c'},
                                                        {OpiPlate::kMagenta, "Magenta", 'm'},
                                                        {OpiPlate::kYellow, "Yellow", 'y'},
                                                        {OpiPlate::kBlack, "Black", 'k'}};

/// Whether `name` is in the list, in any case.
bool OpiHasName(std::span<const OpiName> names, std::string_view name);

/// The start of a PostScript file, where its comments tell its size and its DCS plates.
class OpiPlateHeader {
public:
    /// Reads from the object's current place and reports any failure.
    OpiCode Read(const OpiEngineContext& context, OpiFileObject& object, const char* path);

    /// The first bounding box, or the high-resolution one on the line after it.
    std::optional<OpiBox> FindBounds() const;
    /// Whether the header comments name a plate.
    bool IsDcs() const { return FindPlateComment(0) != kNowhere; }
    /// Lists the plates that the header comments name, each once; false without memory.
    [[nodiscard]] bool ListPlates(const OpiReaderFileProcs& procs, OpiArray<OpiName>& names) const;
    /// Where the file says that a plate is.
    std::optional<OpiPlateLocation> FindPlate(OpiPlate plate, std::string_view plateName) const;
    /// The lowest offset that a comment gives for a plate in the file itself, as the comment writes it.
    std::optional<uint64_t> FirstPlateOffset() const;

private:
    static constexpr size_t kNowhere = std::string_view::npos;

    std::string_view From(size_t place) const { return std::string_view(fBytes.data(), fBytes.size()).substr(place); }
    size_t Find(std::string_view text, size_t from) const;
    size_t FindPlateComment(size_t from) const;
    /// Where the header comments end, before the search limit; nowhere when they go on past it.
    size_t HeaderCommentsEnd() const;

    OpiArray<char> fBytes;
    size_t fSearchLimit = 0;
};
