// The calls of a port's print output. A missing output fails every write and ignores the rest.
#pragma once

#include "enginebinding/CTDXPrintPSResInfoClient.h"
#include "enginebinding/PrintServices.h"
#include "sdk/print/IPrintOutput.h"

inline int32_t DispatchToPrintOutput(IPrintOutput* output, const PrintRequest& request)
{
    return output ? output->Dispatch(request) : IPrintOutput::kFailed;
}

/// Begins the item that the OPI object describes.
inline void CallPSResInfoSelector0(IPrintOutput* output, const CTDXPrintPSResInfoClient& client, const CTDXOPI& opi)
{
    DispatchToPrintOutput(output, {PrintSelector::kBeginItem, client.Get(), opi.Get()});
}

/// Ends the item.
inline void CallPSResInfoSelector1(IPrintOutput* output, const CTDXPrintPSResInfoClient& client, const CTDXOPI& opi)
{
    DispatchToPrintOutput(output, {PrintSelector::kEndItem, client.Get(), opi.Get()});
}

/// Writes data; an answer above 0 is a failure.
inline int32_t CallPSResInfoSelector2(IPrintOutput* output, const void* bytes, uint32_t length,
                                      const CTDXPrintPSResInfoClient& client)
{
    const std::string_view data(static_cast<const char*>(bytes), length);
    return DispatchToPrintOutput(output, {PrintSelector::kWriteData, client.Get(), nullptr, data});
}

/// Writes `length` bytes of `source` from `offset` on, as they stand; an answer above 0 is a failure.
inline int32_t CallPSResInfoSelector8(IPrintOutput* output, IXoStream* source, int64_t offset, int64_t length,
                                      const CTDXPrintPSResInfoClient& client)
{
    return DispatchToPrintOutput(output, {.selector = PrintSelector::kCopyData,
                                          .resourceInfo = client.Get(),
                                          .source = source,
                                          .offset = offset,
                                          .length = length});
}

/// Begins a plate, which need not have a name.
inline void CallPSResInfoSelector4(IPrintOutput* output, const CTDXPrintPSResInfoClient& client,
                                   std::string_view plateName = {})
{
    DispatchToPrintOutput(output, {PrintSelector::kBeginPlate, client.Get(), nullptr, plateName});
}

/// Ends the plate.
inline void CallPSResInfoSelector5(IPrintOutput* output, const CTDXPrintPSResInfoClient& client)
{
    DispatchToPrintOutput(output, {PrintSelector::kEndPlate, client.Get()});
}

/// Begins a font.
inline void CallPSResInfoSelector6(IPrintOutput* output, std::string_view name, const CTDXPrintPSResInfoClient& client)
{
    DispatchToPrintOutput(output, {PrintSelector::kBeginFont, client.Get(), nullptr, name});
}

/// Ends the font.
inline void CallPSResInfoSelector7(IPrintOutput* output, const CTDXPrintPSResInfoClient& client)
{
    DispatchToPrintOutput(output, {PrintSelector::kEndFont, client.Get()});
}
