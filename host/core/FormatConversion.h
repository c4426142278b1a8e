#pragma once

#include "host/core/BossObject.h"
#include "sdk/objects/IConversionProvider.h"

/// The conversions that lead from the formats of one document to the plug-ins' present ones.
class FormatConversion {
public:
    /// The format of each plug-in that has ever changed it.
    static std::vector<FormatVersion> PresentFormats();

    /// Plans the conversions from a stored format; false when it is neither present nor convertible.
    bool AddStoredFormat(const FormatVersion& stored);
    /// Brings the data of an object of that class up to date; false when it cannot be read.
    bool Convert(ClassID boss, StoredData& data) const;

private:
    struct Step {
        InterfacePtr<IConversionProvider> provider;
        int32_t index = 0;
        FormatVersion from = {};
        FormatVersion to = {};
    };

    static std::vector<Step> AllSteps();

    std::vector<Step> fSteps;
};
