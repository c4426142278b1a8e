// The JSON events that the math panel's web view sends, and the request that it takes.
#pragma once

#include "sdk/math/MathRendering.h"

#include <optional>
#include <variant>
#include <vector>

namespace PanelEvent {

/// Announces that the web view has given ids to the elements of an item.
inline constexpr const char* kInitElementIDs = "init_mml_uuid";

struct WebViewLoaded {};
struct MathMLError {};
struct SetUpTests {};
struct InitElementIDs {};
struct CanvasUpdate {};

/// An item that has been typeset anew.
struct LinkedTarget {
    int32_t item = 0;
    MathRendering rendering;
    /// These come only with a change of colour.
    std::optional<int32_t> swatch;
    std::optional<double> tint;
};

struct LinkedUpdate {
    enum Kind { kFontSize, kColor };

    Kind kind = kFontSize;
    /// Those that are malformed are left out.
    std::vector<LinkedTarget> targets;
};

/// The reply to a request; the panel's own have the ID 0.
struct Preview {
    int32_t requestID = 0;
    MathRendering rendering;
};

struct PanelPreview {
    std::string uniqueID;
    MathSymbolPreview preview;
};

struct SymbolPreviews {
    std::vector<MathSymbolPreview> previews;
};

struct Create {
    MathRendering rendering;
};

struct Paste {
    MathRendering rendering;
};

using Any = std::variant<WebViewLoaded, MathMLError, SetUpTests, InitElementIDs, CanvasUpdate, LinkedUpdate, Preview,
                         PanelPreview, SymbolPreviews, Create, Paste>;

/// Nothing for a text that is no JSON, an unknown type of event, and a member that is missing or of the wrong type.
std::optional<Any> Parse(std::string_view json);

/// The request that a `Preview` answers.
std::string PreviewRequest(int32_t requestID, const std::string& mathML);

} // namespace PanelEvent
