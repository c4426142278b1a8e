#pragma once

#include "sdk/objects/CXoUnknown.h"

class IXoStream;

/// The service of every boss that has an `IConversionProvider`.
inline constexpr ServiceID kConversionService{kCorePrefix + 0x40};
inline constexpr XoIID IID_ICONVERSIONPROVIDER{kCorePrefix + 0x40};

/// The format in which a plug-in stores its data.
struct FormatVersion {
    PluginID plugIn;
    uint32_t majorNumber = 0;
    uint32_t minorNumber = 0;

    auto operator<=>(const FormatVersion&) const = default;
};

/// Brings a plug-in's stored data up to date as a document is opened. Each conversion starts from the format that the
/// one before it led to, and the last leads to the present format.
class IConversionProvider : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICONVERSIONPROVIDER;

    virtual int32_t CountConversions() const = 0;
    /// Leaves both alone when `n` is out of range.
    virtual void GetNthConversion(int32_t n, FormatVersion* from, FormatVersion* to) const = 0;
    virtual bool ShouldConvertImplementation(ImplementationID implementation, ClassID boss,
                                             int32_t conversion) const = 0;
    /// Rewrites the `size` bytes of one implementation, and answers the implementation that now reads them.
    virtual ImplementationID ConvertImplementation(ImplementationID implementation, ClassID boss, int32_t conversion,
                                                   int64_t size, IXoStream* in, IXoStream* out) = 0;
};

class CConversionProvider : public CXoUnknown<IConversionProvider> {
public:
    CConversionProvider(IControllingUnknown* boss, PluginID plugIn) : CXoUnknown(boss), fPlugIn(plugIn) {}

protected:
    /// A format of this plug-in.
    FormatVersion Version(uint32_t majorNumber, uint32_t minorNumber) const
    {
        return {fPlugIn, majorNumber, minorNumber};
    }

private:
    PluginID fPlugIn;
};
