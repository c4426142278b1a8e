// host/document is the stand-in's document: pages, layers, page items and their commands, links and swatches.
#pragma once

#include "host/core/DataBase.h"
#include "sdk/document/IDocument.h"

/// An open document, which is closed when it goes. Its operations throw `HostError`.
class Document {
public:
    static std::unique_ptr<Document> New(const PageSetup& setup = {}, int32_t pages = 1);
    /// Reads the whole file and checks its structure; the file is not held open.
    static std::unique_ptr<Document> Open(const PWFile& file);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    void SaveAs(const PWFile& file);

    DataBase* GetDataBase() const { return fDataBase.get(); }
    UIDRef GetRoot() const { return fDataBase->GetRoot(); }
    int32_t GetPageCount() const;
    /// Pages count from 1 here, as users count them.
    UIDRef GetPage(int32_t number) const;
    /// The page item with that ID.
    UIDRef GetItem(uint32_t id) const;

private:
    Document(std::unique_ptr<DataBase> database, ServiceID signal);
    void Signal(ServiceID signal) const;

    std::unique_ptr<DataBase> fDataBase;
};

/// Adds a layer above the others.
UID AppendLayer(IDataBase* database, const Layer& layer);
