#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/TDXEPSProcs.h"

inline namespace NEX_NT_MT {

/// Answers the engine's questions about an EPS that is passed through to PostScript output. Indices count from 0, and
/// true means that the answer was written; any pointer may be null.
class TDXPrintPSResInfoClient : public CNEXVirtualClientBase {
public:
    virtual bool FontNeeded(int32_t index, TDXResourceName* name) = 0;
    virtual bool FontSupplied(int32_t index, TDXResourceName* name) = 0;
    virtual bool ProcNeeded(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) = 0;
    virtual bool ProcSupplied(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) = 0;
    virtual bool Ink(int32_t index, TDXResourceName* name, float* value) = 0;
    /// A colour mixed of several inks.
    virtual bool NInk(int32_t index, TDXResourceName* name) = 0;
    virtual bool RGBColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) = 0;
    virtual bool CMYKCustomColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) = 0;
    virtual bool CMYKProcessColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) = 0;
    /// Which process plates the EPS marks.
    virtual void ProcessColorsUsed(bool& cyan, bool& magenta, bool& yellow, bool& black) = 0;
};

/// A resource-info container, to which the questions of `TDXPrintPSResInfoClient` can be put. They answer 1 for true,
/// 0 for false, and `kNoContainer` when the wrapper is empty.
class CTDXPrintPSResInfoClient : public NEXClassWrapper<TDXPrintPSResInfoMethods> {
public:
    using Methods = TDXPrintPSResInfoMethods;
    static constexpr int32_t kNoContainer = 8;

    using NEXWrapper::NEXWrapper;
    /// A container that owns the client; empty, and the client gone, when the engine cannot make one.
    explicit CTDXPrintPSResInfoClient(std::unique_ptr<TDXPrintPSResInfoClient> client);

    int32_t FontNeeded(int32_t index, TDXResourceName* name) const { return Put(&Methods::FontNeeded, index, name); }
    int32_t FontSupplied(int32_t index, TDXResourceName* name) const
    {
        return Put(&Methods::FontSupplied, index, name);
    }
    int32_t ProcNeeded(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) const
    {
        return Put(&Methods::ProcNeeded, index, name, version, revision);
    }
    int32_t ProcSupplied(int32_t index, TDXResourceName* name, float* version, uint16_t* revision) const
    {
        return Put(&Methods::ProcSupplied, index, name, version, revision);
    }
    int32_t Ink(int32_t index, TDXResourceName* name, float* value) const
    {
        return Put(&Methods::Ink, index, name, value);
    }
    int32_t NInk(int32_t index, TDXResourceName* name) const { return Put(&Methods::NInk, index, name); }
    int32_t RGBColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) const
    {
        return Put(&Methods::RGBColor, index, name, color);
    }
    int32_t CMYKCustomColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) const
    {
        return Put(&Methods::CMYKCustomColor, index, name, color);
    }
    int32_t CMYKProcessColor(int32_t index, TDXResourceName* name, TDXResourceColor* color) const
    {
        return Put(&Methods::CMYKProcessColor, index, name, color);
    }
    /// An empty wrapper writes nothing.
    void ProcessColorsUsed(bool& cyan, bool& magenta, bool& yellow, bool& black) const;

    /// The client behind the container, when it is one of this plug-in's; else null.
    TDXPrintPSResInfoClient* GetClient() const;

private:
    template <class Proc, class... Arguments>
    int32_t Put(Proc Methods::*question, Arguments... arguments) const
    {
        return *this ? Row(question)(Get(), arguments...) : kNoContainer;
    }
};

} // namespace NEX_NT_MT
