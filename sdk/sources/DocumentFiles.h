// Opening and closing documents by command.
#pragma once

#include "sdk/document/IDocument.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/sources/SourcesID.h"
#include "sdk/values/PWFile.h"

struct OpenDoc {
    /// A private copy has no window and is never saved.
    enum Mode : int32_t { kPrivateCopy = 2 };

    PWFile file;
    Vq::UIFlags uiFlags = Vq::kSuppressUI;
    Mode mode = kPrivateCopy;
};
/// `kOpenDocCmdBoss`: the document's root becomes the item list. The document stays open until it is closed by command.
using IOpenDocCmdData = IData<OpenDoc, IID_IOPENDOCCMDDATA.value>;

/// `kCloseDocCmdBoss`, whose item is a document's root. It does not ask the document's file handler. Before it closes
/// the document it tells the application's subject under `IID_IDOCUMENTLIST`, and the document's under `IID_IDOCUMENT`.
using ICloseDocCmdData = IData<Vq::UIFlags, IID_ICLOSEDOCCMDDATA.value>;

/// The command that closes the document with that root.
InterfacePtr<class ICommand> NewCloseDocCmd(const UIDRef& document, Vq::UIFlags uiFlags = Vq::kSuppressUI);

/// On the session.
class IDocumentOpening : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCUMENTOPENING;

    /// Makes a document that was just opened ready for use: its graphics whose files have changed are read again. One
    /// that cannot be read leaves them all as they were; that is no error.
    virtual void FinishOpening(IDocument* document) = 0;
};

/// On a document's root, which a reference keeps alive beyond the document's end.
class IDocumentState : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCUMENTSTATE;

    virtual bool IsOpen() const = 0;
};

/// `root` is a `UIDRef` or any interface, and may be null.
template <class Object>
bool IsDocumentOpen(const Object& root)
{
    const InterfacePtr<IDocumentState> state(root);
    return state && state->IsOpen();
}

class IDocumentChangeUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCUMENTCHANGEUTILS;

    /// Whether a change of that class means that the document of the changer's first item is about to go.
    virtual bool IsClosing(ClassID change) const = 0;
};

/// How the host closes a document of its own accord. The `IClassIDData` of a document's root names its handler.
class IDocFileHandler : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCFILEHANDLER;

    virtual bool CanClose(const UIDRef& document) const = 0;
    virtual void Close(const UIDRef& document, Vq::UIFlags uiFlags) = 0;
    /// Whether the user knows nothing of the handler's documents.
    virtual bool IsHidden() const = 0;
    /// Hands the document's file back to whatever lent it out.
    virtual ErrorCode CheckIn(const UIDRef& document, Vq::UIFlags uiFlags, const XoString& comment) = 0;
};

/// Closes any open document by command.
class CDocFileHandler : public CXoUnknown<IDocFileHandler> {
public:
    using CXoUnknown::CXoUnknown;

    bool CanClose(const UIDRef& document) const override { return IsDocumentOpen(document); }
    void Close(const UIDRef& document, Vq::UIFlags uiFlags) override;
};
