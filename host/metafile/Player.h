// host/metafile draws PICT, WMF and EMF pictures for the parsing library. Each format decodes its records into shapes,
// text and bitmaps in picture space, which is points from the top left, and one player draws those into a port.
#pragma once

#include "host/metafile/Bitmap.h"
#include "host/metafile/ClipArea.h"

namespace Metafile {

/// Draws marks in picture space, which is the port's user space, each inside the clip that holds at the time.
class Player {
public:
    Player(Port& port, CancelPoll cancel) : fPort(port), fSaved(port), fCancel(std::move(cancel)) {}

    /// Whether to go on to another record, with so many bytes of the picture done.
    bool GoesOn(size_t done, size_t size) const { return !fCancel || !fCancel(float(done) / float(size)); }

    const ClipArea& Clip() const { return fClip; }
    void SetClip(ClipArea clip) { fClip = std::move(clip); }

    /// Without a paint nothing is drawn.
    void Draw(const Shape& shape, const Ref<Paint>& paint);
    /// Stretches the `source` pixels over `target`, which `matrix` maps into picture space. A rectangle whose sides
    /// are out of order mirrors the bitmap.
    void Draw(const Bitmap& bitmap, const TDXRect& source, const TDXRect& target, const TDXMatrix& matrix);

private:
    void ApplyClip();

    Port& fPort;
    const SavedPortState fSaved;
    const CancelPoll fCancel;
    ClipArea fClip;
    ClipArea fAppliedClip;
    std::optional<SavedPortState> fClipScope;
};

/// Puts a clip back at the end of the scope.
class [[nodiscard]] SavedClip {
public:
    explicit SavedClip(Player& player) : fPlayer(player), fClip(player.Clip()) {}
    SavedClip(const SavedClip&) = delete;
    SavedClip& operator=(const SavedClip&) = delete;
    ~SavedClip() { fPlayer.SetClip(fClip); }

private:
    Player& fPlayer;
    const ClipArea fClip;
};

} // namespace Metafile
