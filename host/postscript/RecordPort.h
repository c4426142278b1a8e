#pragma once

#include "host/graphics/FontSet.h"
#include "host/graphics/Port.h"
#include "sdk/postscript/VRN.h"

struct TextPiece;

/// A port that hands all that is drawn into it to a display server, as records. Its device space is default
/// PostScript space. Once the server or the idle server has asked to stop, it hands on nothing more.
class RecordPort : public Port {
public:
    struct Options {
        VRNCommonParserParams common;
        bool keepOverprint = true;
        /// The fonts in which text can be set again; may be null.
        Ref<FontSet> fonts;
    };

    RecordPort(IvrnServer_Display& server, IvrnServer_Idle& idle, Options options);

    /// Hands on a comment line, given without its line break.
    void Comment(std::string_view line);
    /// Gives the idle server its turn, with the share of the work that is done, and answers `Status`. The host's
    /// cancel signal stops a parse whatever its idle server, so that Ctrl-C never waits for the interpreter.
    VRNStatus Poll(float done);
    /// Success, or the status with which the parse was asked to stop.
    VRNStatus Status() const { return fStatus; }

    /// Notes that so many parts of the stream could not be drawn. The parser reports their count as its status.
    void NoteOmission(uint32_t count = 1) { fOmissions += count; }
    uint32_t OmissionCount() const { return fOmissions; }
    /// Notes the interpreter's own words for the error in the stream that stopped the drawing.
    void NoteErrorReport(std::string report) { fErrorReport = std::move(report); }
    const std::string& ErrorReport() const { return fErrorReport; }
    /// From now on, takes each subpath of a fill or clip that lies within so many units of default space from one
    /// line back to that line, which a device paints as the pixels that it touches.
    void TakeThinSubpathsToLines(float thickness) { fThinnest = thickness; }

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

private:
    /// Calls the server, unless the parse has been asked to stop.
    template <class... Parameters, class... Arguments>
    void Send(VRNStatus (IvrnServer_Display::*operation)(Parameters...), Arguments&&... arguments);

    /// Sends the clip that has been waiting for something to be drawn inside it.
    void SendPendingClip();
    /// Without a brush a shape clips.
    void SendShape(const Shape& shape, const Brush* brush);
    void SendText(const Shape& shape, const Brush* brush);
    void SendTextPiece(const Shape& shape, const Brush* brush, Font& font, const TextPiece& piece);
    void SendPath(const Shape& shape, const Brush* brush);
    void SendSegments(const Path& path, const TDXMatrix& matrix);
    void SendImage(const Ref<Image>& image, const TDXMatrix& matrix, const Brush& brush,
                   std::function<void(Port&)> draw);
    void SendSamples(const Ref<Image>& image);
    void SendOther(std::function<void(Port&)> draw);
    Compositing Filtered(Compositing compositing) const;
    Shape Thinned(const Shape& shape) const;

    IvrnServer_Display& fServer;
    const VRNPtr<IvrnServer_Display2> fStreamingServer;
    IvrnServer_Idle& fIdle;
    const Options fOptions;
    std::optional<Shape> fPendingClip;
    VRNStatus fStatus = kVRNSuccess;
    uint32_t fOmissions = 0;
    std::string fErrorReport;
    float fThinnest = 0;
};
