#pragma once

#include "sdk/engine/EngineHandle.h"

#include <memory>

/// One reference to an engine image, in the form in which the host's services take it.
using TDXImageAccessor = std::shared_ptr<NEXContainer>;

/// Takes a reference of its own to `image`, whose pixels must last as long as the image does.
TDXImageAccessor CreateTDXImageAccessor(NEXContainerHandle image);
