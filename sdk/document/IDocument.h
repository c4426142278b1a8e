// sdk/document is the document as a plug-in sees it: pages, layers, and page items in a hierarchy. Each page has
// coordinates of its own, in points from its top left; an item outside any page has the coordinates it would have on
// one.
#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/objects/DataInterfaces.h"

/// On the root of a document's database.
class IDocument : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCUMENT;

    /// The object that holds the document's preferences and swatches.
    virtual UIDRef GetDocWorkSpace() const = 0;
    /// The name that was set, else that of the document's file.
    virtual XoString GetName() const = 0;
    /// Lasts while the document is open.
    virtual void SetName(const XoString& name) = 0;
};

/// An interface of the document that `database` holds, or null.
template <class Interface = IDocument>
InterfacePtr<Interface> QueryDocument(IDataBase* database, XoIID iid = Interface::kDefaultIID)
{
    return InterfacePtr<Interface>(database ? database->GetRoot() : UIDRef(), iid);
}

/// A document's preferences, or null.
template <class Interface>
InterfacePtr<Interface> QueryPreferences(IDataBase* database, XoIID iid = Interface::kDefaultIID)
{
    const InterfacePtr<IDocument> document = QueryDocument(database);
    return InterfacePtr<Interface>(document ? document->GetDocWorkSpace() : UIDRef(), iid);
}

/// The open documents; on the application, whose subject tells of them.
class IDocumentList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDOCUMENTLIST;

    /// The roots of their databases, in the order of opening.
    virtual std::vector<UIDRef> GetDocuments() const = 0;
    /// The document that the user works on, or null.
    virtual IDataBase* GetFrontDocument() const = 0;
};

/// The application's list.
InterfacePtr<IDocumentList> QueryDocumentList();

/// On the signal manager of a document signal: the document's root.
using IDocumentSignalData = IData<UIDRef, IID_IDOCUMENTSIGNALDATA.value>;

/// On the document.
class IPageList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAGELIST;

    virtual int32_t GetPageCount() const = 0;
    /// None when `index`, which counts from 0, is out of range.
    virtual UID GetNthPageUID(int32_t index) const = 0;
    /// -1 for anything but a page.
    virtual int32_t GetPageIndex(UID page) const = 0;
    /// Whether the page lies to the right of the spine; without facing pages all do.
    virtual bool IsRightHandPage(UID page) const = 0;
    virtual UID AppendPage() = 0;
};

struct PageSetup {
    XoReal width = 612;
    XoReal height = 792;
    /// Outsets of a right-hand page.
    XoRect bleed;
    XoRect slug;
    bool facingPages = false;

    void ReadWrite(IXoStream* stream);
};

using IPageSetupPrefs = IData<PageSetup, IID_IPAGESETUPPREFS.value>;
/// The colour space in which a document blends, as a `ColorSpaceID`.
using IBlendingSpacePrefs = IData<int32_t, IID_IBLENDINGSPACEPREFS.value>;

struct Layer {
    XoString name;
    bool visible = true;
    bool printable = true;
    bool locked = false;
    /// A layer of the host's own, which users do not see.
    bool internal = false;

    void ReadWrite(IXoStream* stream);
};

using ILayer = IData<Layer, IID_ILAYER.value>;
/// On the document: its layers, the lowest first.
using ILayerList = IData<std::vector<UID>, IID_ILAYERLIST.value>;
/// On a top-level item: its layer; none stands for the first.
using IItemLayer = IData<UID, IID_IITEMLAYER.value>;

/// The layer that a page item lies on.
Layer GetLayerOf(const UIDRef& item);
