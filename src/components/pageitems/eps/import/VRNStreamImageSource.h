#pragma once

#include "sdk/images/IVirtualImageUtils.h"
#include "sdk/postscript/IvrnServer_Stream.h"

#include <mutex>

/// Reads the pixels of an image from the parsing library's stream of its samples.
class VRNStreamImageSource final : public IVirtualImageUtils::ImageSource {
public:
    struct Layout {
        int32_t width = 0;
        int32_t height = 0;
        uint32_t rowBytes = 0;
        int32_t bitsPerPixel = 0;
    };

    /// The stream stands at its first row.
    VRNStreamImageSource(IvrnServer_Stream& stream, const Layout& layout) : fStream(&stream), fLayout(layout) {}

    /// Fails when the area leaves the image or the stream ends early.
    CNEXError GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes) override;

private:
    bool Holds(const TDXIntRect& area) const;
    bool GoToRow(int32_t row);
    bool ReadRows(uint8_t* rows, int32_t count);
    /// Reads rows through a scratch buffer and hands each to `take`.
    template <class Take>
    bool ForEachRow(int32_t count, Take take);
    bool ReadArea(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes);

    const VRNPtr<IvrnServer_Stream> fStream;
    const Layout fLayout;
    /// A display list may be played on several threads.
    std::mutex fMutex;
    int32_t fCurrentRow = 0;
};
