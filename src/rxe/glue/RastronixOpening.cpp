/*
 * Opens a reader on a host stream and reports the outcome as one of the host's codes. The reader
 * is given host versions of what it needs: path services, a JPEG filter and a way to open further
 * files. A reader is handed out only when the final code is kRastronixOpenOK.
 */
#include "rxe/glue/RastronixOpening.h"

#include "rxe/RastronixEPSReaderImpl.h"
#include "rxe/glue/HostPathServices.h"
#include "rxe/glue/RXEJPEGFilter.h"
#include "rxe/glue/RXEStreamReader.h"
#include "sdk/objects/DataInterfaces.h"

namespace {

RastronixOpenCode ToOpenCode(RXE::RXEResult result)
{
    switch (result) {
    case RXE::kRXENoError:
        return kRastronixOpenOK;
    case RXE::kRXENoJPEGDecoderError:
        return kRastronixOpenNoJPEGDecoder;
    case RXE::kRXEVectorMaskedError:
        return kRastronixOpenVectorMasked;
    case RXE::kRXEUnsupportedDepthError:
        return kRastronixOpenUnsupportedDepth;
    case RXE::kRXEDuotoneError:
        return kRastronixOpenDuotone;
    default:
        // Results without a code of their own, including any added later, are reported as
        // unreadable.
        return kRastronixOpenUnreadable;
    }
}

RastronixOpenCode Open(RXE::RastronixEPSReader& reader, IXoStream* stream, const XoString& path, bool acceptCIEBased)
{
    if (!stream)
        return kRastronixOpenUnreadable;
    // Has to come before Open, which can itself fail for want of a JPEG decoder.
    reader.SetFilterFactory(RXE::MakeRef<RXEJPEGFilterFactory>());
    const RastronixOpenCode code =
        ToOpenCode(reader.Open(RXE::MakeRef<RXEStreamReader>(stream, path), RXE::MakeRef<RXEStreamReaderFactory>()));
    // UsesCIEBased is asked only after a successful opening. An image that opened well is still
    // refused here if the caller does not accept CIE-based colours.
    return code == kRastronixOpenOK && !acceptCIEBased && reader.UsesCIEBased() ? kRastronixOpenCIEBased : code;
}

} // namespace

RastronixReaderRef OpenRastronixEPSReader(IXoStream* stream, const XoString& path, bool acceptCIEBased,
                                          RastronixOpenCode* code)
{
    const RastronixReaderRef reader =
        RXE::MakeRef<RXE::RastronixEPSReaderImpl>(/*ignoreGrayProfiles=*/true, RXE::MakeRef<HostPathServices>());
    const RastronixOpenCode outcome = Open(*reader, stream, path, acceptCIEBased);
    if (code)
        *code = outcome;
    // On failure the last reference to the reader goes away with this function.
    return outcome == kRastronixOpenOK ? reader : RastronixReaderRef();
}

XoString GetStreamPath(const IXoStream* stream)
{
    return FileUtils::PWFileToXoString(GetData<IFileData>(stream));
}
