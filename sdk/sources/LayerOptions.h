#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/sources/SourcesID.h"

struct LayerChoice {
    static constexpr int32_t kLocked = 8;

    XoString name;
    int32_t index = 0;
    bool shown = true;
    /// The index of the layer that holds this one; a document's layers lie in none.
    int32_t parent = -1;
    int32_t flags = 0;

    void ReadWrite(IXoStream* stream);
};

/// Which layers of its source a placed graphic shows.
struct LayerOptions {
    /// What an update of the link does with the choices.
    enum UpdateMode : int32_t { kFollowSource = 0, kKeepChoices = 2 };

    enum Flags : int32_t {
        /// The source's layers changed so that the choices could not be kept.
        kChoicesLost = 4,
        /// The kept choices differ from the source's.
        kChoicesDiffer = 8,
        /// The choices are kept whatever the update mode says.
        kChoicesPinned = 1 << 28
    };

    /// Inactive options choose nothing.
    bool active = false;
    UpdateMode mode = kFollowSource;
    int32_t flags = 0;
    /// The topmost layer first.
    std::vector<LayerChoice> layers;

    /// Whether both name the same layers in the same order.
    bool HasLayersOf(const LayerOptions& other) const;
    /// Whether a source looks the same under both.
    bool ShowsSameAs(const LayerOptions& other) const;
    /// With `kKeepChoices`, takes over the choices of options that have the same layers. Answers whether any differed.
    bool Reconcile(const LayerOptions& earlier, UpdateMode how);

    void ReadWrite(IXoStream* stream);
};

/// On placed pages, on the session's preferences for the next one, and as command data.
using ILayerOptions = IData<LayerOptions, IID_ILAYEROPTIONS.value>;

/// A session preference of hosts that let every update give up the user's layer choices.
using ILayerOverridePrefs = IData<bool, IID_ILAYEROVERRIDEPREFS.value>;
