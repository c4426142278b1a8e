#pragma once

#include "host/graphics/Port.h"

/// Graphics under one matrix. A graphic is a `DisplayList` or another group.
class GraphicGroup final : public EngineObject {
public:
    explicit GraphicGroup(const TDXMatrix& matrix = {}) : fMatrix(matrix) {}

    /// Adds a member that is drawn with these port options, or else with those that the port has.
    void Add(Ref<EngineObject> graphic, std::optional<uint32_t> portOptions = {});
    /// Draws under the port's matrix and clip, and leaves its state as it was.
    void Play(Port& port) const;

private:
    struct Member {
        Ref<EngineObject> graphic;
        std::optional<uint32_t> portOptions;
    };

    const TDXMatrix fMatrix;
    std::vector<Member> fMembers;
};

/// Draws a graphic of either kind; throws for any other object.
void PlayGraphic(NEXContainerHandle graphic, Port& port);
