#pragma once

#include <functional>
#include <stdexcept>

/// What the engine throws for arguments that make no sense, damaged data and work that is too large. Whatever a
/// client's callback throws passes through the engine unchanged.
class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Asked now and then during long work, with the share that is done; true stops the work. It may be empty.
using CancelPoll = std::function<bool(float done)>;
