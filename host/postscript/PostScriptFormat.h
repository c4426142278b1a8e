#pragma once

#include "host/postscript/GraphicFormat.h"

/// EPS, with or without a DOS header, and the first page of any other PostScript.
class PostScriptFormat : public GraphicFormat {
public:
    std::string_view Name() const override { return "PostScript"; }
    std::optional<StreamInfo> Describe(std::string_view bytes) const override;
    std::optional<StreamInfo> DescribeStart(std::string_view start) const override;
    VRNStatus Draw(const DrawRequest& request, RecordPort& port) const override;
    void ReadComments(std::string_view bytes, RecordPort& port) const override;
};
