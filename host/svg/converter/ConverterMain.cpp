// The program pagewell-svg: answers each SVG document on its standard input, until that ends.
#include "host/svg/ConverterMessages.h"
#include "host/svg/converter/SVGToPDF.h"

#include <cstdio>

namespace {

bool ReadMessage(std::string& message)
{
    MessageLength length = 0;
    if (std::fread(&length, sizeof length, 1, stdin) != 1)
        return false;
    message.resize(length);
    // An empty message counts as read; input that ends early gives false, which ends the loop in
    // main.
    return std::fread(message.data(), 1, length, stdin) == length;
}

void WriteMessage(std::string_view message)
{
    const std::string prefix = LengthPrefix(message);
    std::fwrite(prefix.data(), 1, prefix.size(), stdout);
    std::fwrite(message.data(), 1, message.size(), stdout);
}

} // namespace

int main()
{
    // The host waits for an answer before it sends more, so each one must be flushed, or it could
    // sit in the buffer until the host's deadline passes.
    for (std::string svg; ReadMessage(svg); std::fflush(stdout)) {
        const std::optional<SVGConversion> conversion = SVGToPDF(svg);
        WriteMessage((conversion ? nlohmann::json(*conversion) : nlohmann::json()).dump());
        WriteMessage(conversion ? std::string_view(conversion->pdf) : "");
    }
}
