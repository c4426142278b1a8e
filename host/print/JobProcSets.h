#pragma once

#include "host/print/JobState.h"

/// Defines the dictionary `PagewellJob`, which pages are drawn with. For a plate it also defines the operators under
/// which an included EPS paints only that ink's share, as gray.
void WriteJobProcSets(JobState& job);
