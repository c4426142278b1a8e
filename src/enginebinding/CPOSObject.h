// PostScript objects, with which encoded image data is described to the engine.
#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/POSProcs.h"

// Base of the array and dictionary wrappers, so either can itself be stored as a value, such as an
// array put into a dictionary under a key.
class CPOSObject : public NEXClassWrapper<POSObjectMethods> {
public:
    using NEXWrapper::NEXWrapper;

    static CPOSObject NewPOSNumber(double value) { return NEXNew<CPOSObject>(&POSNumberProcs::NewPOSNumber, value); }
    static CPOSObject NewPOSString(const char* text) { return NEXNew<CPOSObject>(&POSStringProcs::NewPOSString, text); }

    POSType GetType() const { return Ask(&POSObjectMethods::GetType); }

protected:
    /// The handle of a value that is to be stored; raises when it is empty.
    static NEXContainerHandle HandleOf(const CPOSObject& value)
    {
        if (!value)
            NEXRaiseError("an empty POS object cannot be stored");
        // The handle is only lent: the wrapper passed in keeps its own reference and must outlive
        // the call that uses it.
        return value.Get();
    }
};

class CPOSArray : public NEXInterfaceWrapper<POSArrayProcs, CPOSObject> {
public:
    using NEXInterfaceWrapper<POSArrayProcs, CPOSObject>::NEXWrapper;

    static CPOSArray NewPOSArray() { return NEXNew<CPOSArray>(&POSArrayProcs::NewPOSArray); }

    // HandleOf runs while the arguments are evaluated, so an empty value raises before the engine
    // is called and the array stays unchanged.
    void Append(const CPOSObject& value) const { Call(&POSArrayProcs::Append, HandleOf(value)); }
};

class CPOSDict : public NEXInterfaceWrapper<POSDictProcs, CPOSObject> {
public:
    using NEXInterfaceWrapper<POSDictProcs, CPOSObject>::NEXWrapper;

    static CPOSDict NewPOSDict() { return NEXNew<CPOSDict>(&POSDictProcs::NewPOSDict); }

    // As with Append, an empty value raises before the dictionary is touched.
    void Put(const char* key, const CPOSObject& value) const { Call(&POSDictProcs::Put, key, HandleOf(value)); }
};
