#pragma once

#include "opiengine/OpiEngineContext.h"

#include <fmt/core.h>

/// Hands bytes to the host's output.
OpiCode OpiWriteText(OpiEngineContext& context, std::string_view text);
/// Ends the output's last line if it is open, so that a comment there cannot swallow what comes next.
OpiCode OpiEndOutputLine(OpiEngineContext& context);

/// Writes the many pieces of a replacement. After the first failure it does nothing more and keeps that code.
class OpiWriter {
public:
    explicit OpiWriter(OpiEngineContext& context) : fContext(context) {}

    OpiEngineContext& Context() const { return fContext; }
    const OpiEngineOptions& Options() const { return fContext.options; }
    OpiCode Result() const { return fResult; }

    /// Runs a step that answers a code, unless an earlier one has failed; answers whether all is still well.
    template <class Step>
    bool Run(Step step)
    {
        if (fResult == kOpiNoError)
            fResult = step();
        return fResult == kOpiNoError;
    }

    void Comment(std::string_view text)
    {
        Run([&] { return OpiWriteText(fContext, text); });
    }

    /// PostScript to be executed. A run that writes no replacements opens no `save`, so it writes none of this.
    void Code(std::string_view text)
    {
        if (Options().writeReplacements)
            Comment(text);
    }

    template <class... Values>
    void FormatComment(fmt::format_string<Values...> format, Values&&... values)
    {
        Comment(fmt::format(format, std::forward<Values>(values)...));
    }

    template <class... Values>
    void FormatCode(fmt::format_string<Values...> format, Values&&... values)
    {
        Code(fmt::format(format, std::forward<Values>(values)...));
    }

private:
    OpiEngineContext& fContext;
    OpiCode fResult = kOpiNoError;
};
