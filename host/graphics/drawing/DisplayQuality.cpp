/*
 * Keeps the display level on the session's boss, so that the two free functions read and write one
 * value for the whole session returned by GetExecutionContextSession, not one for each document or
 * port.
 */
#include "host/core/BossTable.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/session/ISession.h"

namespace {

using IDisplayQuality = IData<DisplayLevel, IID_IDISPLAYQUALITY.value>;

class DisplayQuality : public CXoUnknown<IDisplayQuality> {
public:
    using CXoUnknown::CXoUnknown;

    void Set(const DisplayLevel& level) override { fLevel = level; }
    const DisplayLevel& Get() const override { return fLevel; }

private:
    // What GetDisplayQuality gives until a level is first set.
    DisplayLevel fLevel = DisplayLevel::kHighResolution;
};

HOST_IMPLEMENTATION(DisplayQuality);

const BossTable kBosses{AddTo(kSessionBoss, {{IID_IDISPLAYQUALITY, Host("DisplayQuality")}})};

} // namespace

DisplayLevel GetDisplayQuality()
{
    return GetData<IDisplayQuality>(GetExecutionContextSession());
}

void SetDisplayQuality(DisplayLevel level)
{
    SetData<IDisplayQuality>(GetExecutionContextSession(), level);
}
