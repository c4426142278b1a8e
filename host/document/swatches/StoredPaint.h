#pragma once

#include "host/graphics/Paint.h"

#include <string>

/// The bytes of a colour or a shading whose space is a device space or one of inks. Equal paints give equal bytes.
std::string EncodePaint(const Paint& paint);

/// Null when the bytes are damaged.
Ref<Paint> DecodePaint(const std::string& bytes);
