#pragma once

#include "host/postscript/StreamInfo.h"
#include "sdk/postscript/IvrnDictionary.h"

#include <optional>
#include <string_view>
#include <vector>

/// Walks the lines of PostScript that are comments, passing over the data that "%%BeginBinary:" and "%%BeginData:"
/// announce.
class DSCCommentReader {
public:
    explicit DSCCommentReader(std::string_view postScript) : fText(postScript) {}

    /// The next comment without its line break; nothing at the end.
    std::optional<std::string_view> Next();
    /// Whether the last comment belongs to a document that is embedded in this one.
    bool InEmbeddedDocument() const { return fLevel > 0; }
    /// Whether the last comment still belongs to the header.
    bool InHeader() const { return fInHeader; }
    /// The offset of the next line.
    size_t Position() const { return fPosition; }

private:
    std::string_view NextLine();
    void FollowStructure(std::string_view comment);

    std::string_view fText;
    size_t fPosition = 0;
    size_t fLevel = 0;
    bool fInHeader = true;
};

/// A PostScript file as its structuring comments describe it. It refers to bytes that the caller keeps alive.
class DSCDocument {
public:
    /// Nothing when the bytes are not PostScript.
    static std::optional<DSCDocument> Open(std::string_view file);

    const StreamInfo& Info() const { return fInfo; }
    /// Whether `Info` was settled before the bytes ended, so that more of them would not change it.
    bool IsHeaderConclusive() const { return fIsHeaderConclusive; }
    /// The PostScript without a DOS header, previews, a spooler's preamble or the plates of a DCS file.
    std::string_view PostScript() const { return fPostScript; }
    /// Whether the first line of the PostScript calls it encapsulated.
    bool DeclaresEPSF() const;
    /// The procsets that the file needs and does not supply.
    std::vector<VRNProcSet> NeededProcSets() const;

private:
    void ReadHeader(std::string_view file);
    void CutAtPlate(std::string_view file, std::string_view plateComment);
    void NameKind();

    std::string_view fPostScript;
    StreamInfo fInfo;
    bool fIsHeaderConclusive = false;
};

/// The comment line of `postScript` that ends at `end`, where a line break may lie just before; nothing when that
/// line is not a comment.
std::optional<std::string_view> CommentEndingAt(std::string_view postScript, size_t end);
