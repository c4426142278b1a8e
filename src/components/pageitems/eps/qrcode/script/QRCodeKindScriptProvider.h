#pragma once

#include "components/pageitems/eps/qrcode/IBarcodeFacade.h"
#include "sdk/script/IScriptProvider.h"

#include <functional>

/// A property that is one text of a payload. Its functions take the data object.
struct QRCodeScriptField {
    template <class Data>
    QRCodeScriptField(ScriptID id, XoString (Data::*getter)() const, void (Data::*setter)(const XoString&))
        : property(id), get([getter](const IXoUnknown* data) { return (InterfacePtr<Data>(data).get()->*getter)(); }),
          set([setter](const IXoUnknown* data, const XoString& text) {
              (InterfacePtr<Data>(data).get()->*setter)(text);
          })
    {
    }

    ScriptID property;
    std::function<XoString(const IXoUnknown* data)> get;
    std::function<void(const IXoUnknown* data, const XoString& text)> set;
};

/// What tells one kind of payload from the others.
struct QRCodeScriptKind {
    ClassID dataBoss;
    XoIID dataInterface;
    ScriptID createMethod;
    std::vector<QRCodeScriptField> fields;
    /// The swatch of a code that has none reads as the empty name, where otherwise the read fails.
    bool readsMissingSwatch = false;
    /// A new data object goes to the object that was called, even when the request is a get.
    bool alwaysLinksToCalledObject = false;
};

/// The provider of one kind of QR code. Its create method makes a finished code. Properties and `kCreateMethod` touch
/// only the data object: the symbol on the page keeps what it encodes.
class QRCodeKindScriptProvider : public RepresentScriptProvider {
public:
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
    /// An item has one object, in the collection of its kind, or none.
    int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                              ScriptList& objects) override;

protected:
    static constexpr IQRCodeMetaData::ErrorLevel kLevel = IQRCodeMetaData::kDefaultErrorLevel;

    QRCodeKindScriptProvider(IControllingUnknown* boss, QRCodeScriptKind kind)
        : RepresentScriptProvider(boss), fKind(std::move(kind))
    {
    }

    /// Hands the payload of the request to the facade, and answers what that made.
    virtual UID CreateCode(Facade::IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                           UID swatch) const = 0;

private:
    InterfacePtr<IScript> QueryDataOf(const IScript* item) const;
    ErrorCode CreateItem(IScriptRequestData* request, IScript* object) const;
    ErrorCode CreateDataObject(IScriptRequestData* request, IScript* object) const;
    ErrorCode GetSwatchName(IScriptRequestData* request, IScript* data) const;

    QRCodeScriptKind fKind;
};

/// The empty text for an argument that is absent or no string.
XoString ReadTextArgument(const IScriptRequestData* request, ScriptID argument);
