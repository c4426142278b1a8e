#pragma once

#include "components/pageitems/svg/MathML/markup/PanelEvents.h"

/// Applies the panel's change of font size or colour to math items of the front document, as one undo step, and logs
/// it. A target that is no math item is skipped.
void LogPanelUpdate(const PanelEvent::LinkedUpdate& update);
