#pragma once

#include "sdk/objects/IXoUnknown.h"

class PWFile;

/// The objects of one document. Changes made inside a command or a sequence can be undone.
class IDataBase {
public:
    /// Makes an object of that class with its defaults; none for an unknown class.
    virtual UID NewUID(ClassID boss) = 0;
    /// Deletes that object alone; nothing happens when there is none.
    virtual void DeleteUID(UID uid) = 0;
    /// An interface of an object with a reference for the caller, or null. Use `InterfacePtr`.
    virtual IXoUnknown* Instantiate(UID uid, XoIID iid) = 0;

    virtual bool IsValidUID(UID uid) const = 0;
    virtual ClassID GetClass(UID uid) const = 0;
    virtual UID GetRootUID() const = 0;
    UIDRef GetRoot() { return {this, GetRootUID()}; }

    /// The file that the database was read from or saved to, or null.
    virtual const PWFile* GetFile() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    /// A number that no other database of this process has had or will have.
    virtual uint64_t GetIdentity() const = 0;

    /// Copies an object of `source` into this database, with all that it owns (see `IXoStream::XferObject`).
    /// References between the copied objects lead to the copies; other references are kept within one database and
    /// cleared between two.
    virtual UID CopyObject(const UIDRef& source) = 0;
    /// Deletes an object with all that it owns.
    virtual void DeleteObject(UID uid) = 0;

protected:
    ~IDataBase() = default;
};
