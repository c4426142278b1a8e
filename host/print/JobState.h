#pragma once

#include "host/print/JobResources.h"
#include "host/print/Plate.h"
#include "host/print/PostScriptWriter.h"

/// What all who write into one job share.
struct JobState {
    PostScriptWriter out;
    /// Nothing for a composite job.
    std::optional<Plate> plate = {};
    /// Images with more pixels to the inch are reduced to this many; 0 for no limit.
    float imageResolution = 0;
    JobResources resources = {};
};
