#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/ISubject.h"

namespace {

/// Display lists keep their colours unconverted, so a change of colour settings leaves nothing to do. The class exists
/// because the boss of EPS items names it.
class EPSColorXFormObserver : public CObserver {
public:
    using CObserver::CObserver;
};

REGISTER_IMPLEMENTATION(EPSColorXFormObserver, kEPSColorXFormObserverImpl);

} // namespace
