#pragma once

#include "host/graphics/Port.h"
#include "sdk/drawing/IGraphicsPort.h"

/// The engine port that any interface of a port's boss draws into; throws when none is attached.
Port& AttachedPort(const IXoUnknown* port);
