#pragma once

#include "host/graphics/EngineObject.h"
#include "host/graphics/GraphicsError.h"

#include <memory>

class Port;

/// A recorded drawing. It never changes, so several threads may play it at once.
class DisplayList : public EngineObject {
public:
    DisplayList();
    ~DisplayList() override;

    /// Draws into the port under its current matrix and clip, and leaves its state as it was. False when cancelled.
    bool Play(Port& port, const CancelPoll& cancel = {}) const;
    bool IsEmpty() const;

private:
    friend class DisplayListPort;
    struct Steps;
    std::unique_ptr<Steps> fSteps;
};
