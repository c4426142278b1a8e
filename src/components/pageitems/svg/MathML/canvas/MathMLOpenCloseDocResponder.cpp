/*
 * Connects each document to the MathML canvas code for as long as it is open. The service provider
 * names the three document signals, and the responder attaches on new and open and detaches before
 * close. Attaching covers the bounds observer under five protocols and two handlers that take part
 * in undo and redo. Both directions can be repeated without harm to the pairing, since each looks
 * first at what is attached or works by handler ID.
 */
#include "components/pageitems/svg/MathML/canvas/MathMLDOMInvalHandler.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/objects/ISubject.h"
#include "sdk/objects/Services.h"
#include "sdk/placing/PlaceGunID.h"

namespace {

// Shared by Attach and Detach, so that what is attached is also detached. Update in the bounds
// observer has a branch for each of these; a new protocol needs one there as well.
constexpr XoIID kObservedProtocols[] = {kGeometryProtocol, kPageItemProtocol, IID_IMATHMLMETADATA, IID_IPLACEGUN,
                                        kSpreadListProtocol};

class MathMLOpenCloseDocServProv final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    void GetName(XoString* name) override { *name = "MathML Bounds Resp Service"; }
    // Left empty because HasMultipleIDs sends the caller to GetServiceIDs.
    ServiceID GetServiceID() override { return {}; }
    bool HasMultipleIDs() override { return true; }

    void GetServiceIDs(VqVector<ServiceID>& ids) override
    {
        // Respond must know every signal in this list; one added here alone would arrive and be
        // ignored.
        ids.insert(ids.end(), {kAfterNewDocSignal, kAfterOpenDocSignal, kBeforeCloseDocSignal});
    }
};

void AttachHandlerOnce(IDataBase* database, std::unique_ptr<IInvalHandler> handler)
{
    // If the database already has a handler with this ID, the new one is destroyed on return and
    // the old one keeps the state recorded in it. The ID is read here, before the handler is moved
    // from.
    if (!DBUtils::GetInvalHandler(database, handler->GetID()))
        DBUtils::AttachInvalHandler(database, std::move(handler));
}

void Attach(IDocument* document)
{
    const InterfacePtr<ISubject> subject(document);
    const InterfacePtr<IObserver> observer(document, IID_IMATHMLCONTAINERBOUNDSOBSERVER);
    // One protocol stands for all five, since they are attached and detached together. Attaching
    // one of them separately elsewhere would break this test.
    if (!subject->IsAttached(observer, kGeometryProtocol))
        for (const XoIID protocol : kObservedProtocols)
            subject->AttachObserver(observer, protocol);
    AttachHandlerOnce(GetDataBase(document), std::make_unique<MathMLDOMInvalHandler>());
    AttachHandlerOnce(GetDataBase(document), std::make_unique<MathMLDOMOnPlaceInvalHandler>());
}

void Detach(IDocument* document)
{
    const InterfacePtr<ISubject> subject(document);
    const InterfacePtr<IObserver> observer(document, IID_IMATHMLCONTAINERBOUNDSOBSERVER);
    if (subject->IsAttached(observer, kGeometryProtocol))
        for (const XoIID protocol : kObservedProtocols)
            subject->DetachObserver(observer, protocol);
    // Handlers are found by ID, so this list has to match the IDs of the two classes made in
    // Attach.
    for (const InvalHandlerID handler : {kMathMLDOMInvalHandlerID, kMathMLDOMOnPlaceInvalHandlerID})
        DBUtils::DetachInvalHandler(GetDataBase(document), handler);
}

class MathMLOpenCloseDocResponder final : public CResponder {
public:
    using CResponder::CXoUnknown;

    void Respond(ISignalMgr* signal) override
    {
        // A signal without a document gives null here, and both branches below then do nothing.
        const InterfacePtr<IDocument> document(GetData<IDocumentSignalData>(signal));
        const ServiceID what = signal->GetServiceID();
        if (document && (what == kAfterNewDocSignal || what == kAfterOpenDocSignal))
            Attach(document);
        else if (document && what == kBeforeCloseDocSignal)
            Detach(document);
    }
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLOpenCloseDocServProv, kMathMLOpenCloseDocServProvImpl);
REGISTER_IMPLEMENTATION(MathMLOpenCloseDocResponder, kMathMLOpenCloseDocResponderImpl);
