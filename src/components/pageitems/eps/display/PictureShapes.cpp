#include "components/pageitems/eps/display/DLShape.h"
#include "plugin/ImplementationRegistration.h"

namespace {

/// The parsing library reads pictures as it reads PostScript, so their shapes differ only in the name of their data.
template <GraphicDataKind kind>
class PictureShape : public DLShape {
public:
    explicit PictureShape(IControllingUnknown* boss) : DLShape(boss, kind) {}

    VRNStatus CreateParser() override { return CreateLibraryParser(); }
};

using PICTShape = PictureShape<GraphicDataKind::kPICT>;
using WMFShape = PictureShape<GraphicDataKind::kWMF>;

REGISTER_IMPLEMENTATION(PICTShape, kPICTShapeImpl);
REGISTER_IMPLEMENTATION(WMFShape, kWMFShapeImpl);

} // namespace
