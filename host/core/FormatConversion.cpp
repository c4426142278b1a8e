/*
 * Finds the chain of conversions that leads from a stored format to a present one, then runs it
 * over the data of single objects. The steps come from the providers registered under the
 * conversion service and are listed afresh at each call. AddStoredFormat appends the steps it
 * needs to a plan that Convert follows in order, so the planning must come first.
 */
#include "host/core/FormatConversion.h"

#include "sdk/objects/Services.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>

namespace {

class ConversionService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    ServiceID GetServiceID() override { return kConversionService; }
};

HOST_IMPLEMENTATION(ConversionService);

} // namespace

std::vector<FormatConversion::Step> FormatConversion::AllSteps()
{
    std::vector<Step> steps;
    for (const InterfacePtr<IVqServiceProvider>& service : QueryServiceProviders(kConversionService)) {
        const InterfacePtr<IConversionProvider> provider(service);
        for (int32_t index = 0; index < provider->CountConversions(); ++index) {
            Step& step = steps.emplace_back(Step{provider, index});
            provider->GetNthConversion(index, &step.from, &step.to);
        }
    }
    return steps;
}

// A provider's last conversion ends at its present format: with steps A to B and B to C, only C is
// listed. A provider without conversions adds nothing.
std::vector<FormatVersion> FormatConversion::PresentFormats()
{
    std::vector<FormatVersion> formats;
    for (const Step& step : AllSteps())
        if (step.index == step.provider->CountConversions() - 1)
            formats.push_back(step.to);
    return formats;
}

// One pass is enough only because a provider's steps are listed by rising index: from A, the step
// A to B moves `reached` to B, and B to C then matches. A format that is already present matches
// no step and still answers true.
bool FormatConversion::AddStoredFormat(const FormatVersion& stored)
{
    FormatVersion reached = stored;
    for (const Step& step : AllSteps()) {
        if (step.from == reached) {
            fSteps.push_back(step);
            reached = step.to;
        }
    }
    const std::vector<FormatVersion> present = PresentFormats();
    return std::find(present.begin(), present.end(), reached) != present.end();
}

bool FormatConversion::Convert(ClassID boss, StoredData& data) const
{
    for (const Step& step : fSteps) {
        if (!step.provider->ShouldConvertImplementation(data.implementation, boss, step.index))
            continue;
        // The size is taken before the bytes are moved into the stream.
        const int64_t size = std::ssize(data.bytes);
        const InterfacePtr<IXoStream> in = StreamUtil::CreateMemoryStreamRead(std::move(data.bytes));
        MemoryXferBytes converted;
        data.implementation = step.provider->ConvertImplementation(data.implementation, boss, step.index, size, in,
                                                                   StreamUtil::CreateMemoryStreamWrite(&converted));
        data.bytes = converted.TakeBytes();
        // By now the data has been replaced, so after a false answer it must not be used.
        if (!in->IsGood())
            return false;
    }
    return true;
}
