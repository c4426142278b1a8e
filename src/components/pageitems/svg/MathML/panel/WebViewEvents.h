// panel is the plug-in's side of the host's math panel: requests to its web view, the events that come back, and the
// drawing of its previews.
#pragma once

#include "sdk/values/UIDRef.h"

#include <string>

/// Hands an event of the web view to whoever it concerns. One that is malformed, or finds nobody, is dropped.
void DispatchWebViewEvent(const std::string& json);

/// The same for an event about one math item: it begins the editing of the item, or resizes its frame.
void DispatchItemEvent(const UIDRef& item, const std::string& json);
