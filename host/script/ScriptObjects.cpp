/*
 * Gives the host's objects their place in the scripting model: a type, a parent, and entries in
 * the tables that other script code looks up. One template serves all the classes, and the tables
 * decide the type before the template's own argument does. The boss table attaches an
 * implementation to each class, and the element table names the types and relates them by base,
 * parent and provider.
 */
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/selection/SelectionID.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/SwatchID.h"

// Asks the tables instead of comparing IDs, so that an entry's base, such as the page item for a
// text frame, can count.
bool CScript::IsObjectType(ScriptID type, const RequestContext&) const
{
    return ScriptElements::IsKindOf(GetObjectType(), type);
}

// Climbs one step: from the document's root to the application, from an object with a parent in
// the hierarchy to that parent, and from any other object to the document. An object without a
// UIDRef has no parent.
InterfacePtr<IXoUnknown> CScript::QueryParent(XoIID iid, const RequestContext&) const
{
    const UIDRef self = GetUIDRef(this);
    if (!self)
        return nullptr;
    const UIDRef document = self.GetDataBase()->GetRoot();
    if (self == document)
        return InterfacePtr<IXoUnknown>(GetExecutionContextSession()->GetApplication(), iid);
    const UIDRef parent = GetParent(self);
    return InterfacePtr<IXoUnknown>(parent ? parent : document, iid);
}

namespace {

/// An object of the type that the tables give its class, else of `type`.
template <ScriptID type>
class HostScript final : public CScript {
public:
    using CScript::CScript;

    // The class is looked up on each call. The template argument is only the fallback for a class
    // without an entry in the tables.
    ScriptID GetObjectType() const override
    {
        const ScriptObject* object = ScriptElements::FindObject(GetClass(this));
        return object ? object->id : type;
    }
};

using ApplicationScript = HostScript<kApplicationObject>;
using DocumentScript = HostScript<kDocumentObject>;
using PageScript = HostScript<kPageObject>;
using LayerScript = HostScript<kLayerObject>;
using SwatchScript = HostScript<kSwatchObject>;
using PageItemScript = HostScript<kPageItemObject>;
using GraphicScript = HostScript<kGraphicObject>;

// The names registered here are repeated as strings in kBosses, so a renamed alias has to be
// changed in both places.
HOST_IMPLEMENTATION(ApplicationScript);
HOST_IMPLEMENTATION(DocumentScript);
HOST_IMPLEMENTATION(PageScript);
HOST_IMPLEMENTATION(LayerScript);
HOST_IMPLEMENTATION(SwatchScript);
HOST_IMPLEMENTATION(PageItemScript);
HOST_IMPLEMENTATION(GraphicScript);

const BossTable kBosses{
    AddTo(kApplicationBoss, {{IID_ISCRIPT, Host("ApplicationScript")}}),
    AddTo(kDocumentBoss, {{IID_ISCRIPT, Host("DocumentScript")}}),
    AddTo(kPageBoss, {{IID_ISCRIPT, Host("PageScript")}}),
    AddTo(kLayerBoss, {{IID_ISCRIPT, Host("LayerScript")}}),
    AddTo(kSwatchBoss, {{IID_ISCRIPT, Host("SwatchScript")}}),
    AddTo(kPageItemBoss, {{IID_ISCRIPT, Host("PageItemScript")}}),
    AddTo(kGraphicItemBoss, {{IID_ISCRIPT, Host("GraphicScript")}}),
};

// An entry with a base is a special case of that type. Page items list themselves among their
// parents as well as pages, so they can nest, and their provider supplies the name property.
const ScriptTable kElements{
    {
        {.id = kApplicationObject, .name = "application"},
        {.id = kDocumentObject, .name = "document"},
        {.id = kPageObject, .name = "page"},
        {.id = kLayerObject, .name = "layer"},
        {.id = kSwatchObject, .name = "swatch"},
        {.id = kPageItemObject,
         .name = "page item",
         .parents = {kPageObject, kPageItemObject},
         .provider = kPageItemScriptProviderBoss},
        {.id = kGraphicObject, .name = "graphic", .base = kPageItemObject},
        {.id = kTextFrameObject, .name = "text frame", .base = kPageItemObject, .boss = kTextFrameBoss},
    },
    {{kPageItemScriptProviderBoss, {kPageItemObject}, {{kNameProperty, "name", ScriptType::kString}}}},
};

} // namespace
