#pragma once

#include "rxe/filters/RXEFilter.h"
#include "sdk/images/IJPEGDecoder.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"

#include <cstdint>
#include <memory>

/// How many rows of an image of `height` rows go into one strip: as many as a tenth of the available memory holds, at
/// least one and at most all.
uint32_t JPEGStripRows(uint64_t availableBytes, size_t rowBytes, uint32_t height);

/// Delivers the rows of the JPEG data in another filter, which the host decodes a strip at a time.
class RXEJPEGFilter final : public RXE::RXEFilter {
public:
    explicit RXEJPEGFilter(RXE::Ref<RXE::RXEFilter> source) : fSource(std::move(source)) {}
    ~RXEJPEGFilter() override { FinishDecoding(); }

    bool Reset() override;
    /// Delivers all that is asked for, or answers 0.
    size_t Decode(RXE::RXEDataSink& sink, size_t count) override;

private:
    bool EnsureJPEGDecoder();
    bool StartDecoding();
    bool DecodeStrip();
    void FinishDecoding();

    RXE::Ref<RXE::RXEFilter> fSource;
    InterfacePtr<IJPEGDecoder> fDecoder;
    InterfacePtr<IXoStream> fStream;
    bool fHasStarted = false;
    std::unique_ptr<uint8_t[]> fStrip;
    /// The part of the strip that has not been delivered.
    ByteSpan fPending;
    size_t fRowBytes = 0;
    uint32_t fStripRows = 0;
    uint32_t fRowsLeft = 0;
};

class RXEJPEGFilterFactory final : public RXE::RXEFilterFactory {
public:
    RXE::Ref<RXE::RXEFilter> Create(RXE::Ref<RXE::RXEFilter> source) override
    {
        return RXE::MakeRef<RXEJPEGFilter>(std::move(source));
    }
};
