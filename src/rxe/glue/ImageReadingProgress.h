#pragma once

#include "enginebinding/CNEXProgress.h"
#include "sdk/engine/NEXProgressWrapper.h"

/// The progress of an image that reads its pixels as it is drawn. The image may keep the engine's progress for long,
/// but the bar goes with this scope.
class ImageReadingProgress {
public:
    ImageReadingProgress()
    {
        auto wrapper = std::make_unique<NEXProgressWrapper>();
        fWrapper = wrapper.get();
        fProgress = CNEXProgress(std::move(wrapper));
    }
    ImageReadingProgress(const ImageReadingProgress&) = delete;
    ImageReadingProgress& operator=(const ImageReadingProgress&) = delete;
    ~ImageReadingProgress() { ShowOn(nullptr); }

    /// Empty when the engine has no progress objects.
    const CNEXProgress& Get() const { return fProgress; }

    /// Until this is called, the progress only watches for a cancel.
    void ShowOn(std::unique_ptr<RangeProgressBar> bar)
    {
        if (fProgress)
            fWrapper->SetProgress(std::move(bar));
    }

private:
    CNEXProgress fProgress;
    /// Owned by the engine's progress.
    NEXProgressWrapper* fWrapper;
};
