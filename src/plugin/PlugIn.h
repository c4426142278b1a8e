#pragma once

#include "sdk/objects/IPlugIn.h"

/// A plug-in object that registers the implementations of the library it is part of.
class PlugIn : public IPlugIn {
public:
    bool Load() override { return true; }
    bool Unload() override { return true; }
    bool MustStayResident() const override { return false; }
    bool IsThreadSafe() const override { return true; }
    void StartupFinished() override {}
    PluginID GetPluginID() const override { return fPluginID; }
    void SetPluginID(PluginID id) override { fPluginID = id; }
    PWFile GetPluginFile() const override;
    void RegisterImplementations(PluginID id) override;

private:
    PluginID fPluginID;
};
