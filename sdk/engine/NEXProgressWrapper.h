#pragma once

#include "sdk/engine/NEXClient.h"
#include "sdk/ui/ProgressBar.h"

/// Shows the engine's progress on a bar of the host, and tells the engine of the user's cancel.
class NEXProgressWrapper final : public NEXClientProgress {
public:
    /// Without a bar it only watches the signal.
    explicit NEXProgressWrapper(std::unique_ptr<RangeProgressBar> bar = {},
                                CancelSignal cancel = CancelSignal::Create())
        : fBar(std::move(bar)), fCancel(cancel)
    {
    }

    /// Bars nest, so the one before goes first: set none before the new one is made. An image may keep the engine's
    /// progress, and with it this object, for much longer than its bar.
    void SetProgress(std::unique_ptr<RangeProgressBar> bar) { fBar = std::move(bar); }

    bool Update(float fraction, const char* /*message*/, uint64_t /*value*/) override
    {
        if (fBar)
            fBar->SetFraction(fraction);
        return fCancel.IsCancelled();
    }

private:
    std::unique_ptr<RangeProgressBar> fBar;
    const CancelSignal fCancel;
};
