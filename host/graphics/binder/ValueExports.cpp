/*
 * Fills tables of procedures for shared buffers, POS objects and dictionaries with small lambdas
 * and exports each table through the binder. The objects are made here with MakeRef, and the other
 * lambdas work on the same objects when a caller passes them back. The callback in kExports runs
 * the three groups; none of them depends on another having run first.
 */
#include "host/graphics/binder/EngineDictionary.h"
#include "host/graphics/binder/POSObject.h"
#include "host/graphics/binder/Serve.h"
#include "host/graphics/binder/SharedBuffer.h"
#include "host/graphics/binder/StringAtom.h"

namespace {

void ExportSharedBuffers(Binder& binder)
{
    NEXSharedBuffProcs procs;
    Serve(procs.NewBuffer, [](size_t size) { return MakeRef<SharedBuffer>(size); });
    Serve(procs.GetData, [](SharedBuffer& buffer) { return std::span(buffer.bytes); });
    binder.Export(procs);
}

void ExportPOSObjects(Binder& binder)
{
    POSObjectMethods object;
    // The type is the position of the held alternative in the variant, so the order of the
    // alternatives must stay that of POSType's values.
    Serve(object.GetType, [](POSObject& self) { return static_cast<POSType>(self.value.index()); });
    binder.Export(object);

    POSNumberProcs number;
    Serve(number.NewPOSNumber, [](double value) { return MakeRef<POSObject>(value); });
    binder.Export(number);

    POSStringProcs string;
    Serve(string.NewPOSString, [](const char* text) { return MakeRef<POSObject>(std::string(text)); });
    binder.Export(string);

    POSArrayProcs array;
    Serve(array.NewPOSArray, [] { return MakeRef<POSObject>(POSObject::Array()); });
    // std::get throws if the object holds anything but an array, so nothing is appended to a
    // number or a string.
    Serve(array.Append,
          [](POSObject& self, POSObject& item) { std::get<POSObject::Array>(self.value).push_back(&item); });
    binder.Export(array);

    POSDictProcs dict;
    Serve(dict.NewPOSDict, [] { return MakeRef<POSObject>(POSObject::Dict()); });
    Serve(dict.Put, [](POSObject& self, const char* key, POSObject& item) {
        std::get<POSObject::Dict>(self.value)[key] = &item;
    });
    binder.Export(dict);
}

void ExportDictionaries(Binder& binder)
{
    RWQDictionaryFactoryProcs factory;
    Serve(factory.NewDictionary, [] { return MakeRef<EngineDictionary>(); });
    binder.Export(factory);

    RWQConstDictionaryMethods reading;
    Serve(reading.GetCount, [](EngineDictionary& self) { return self.entries.size(); });
    Serve(reading.GetNthKey, [](EngineDictionary& self, size_t index) {
        if (index >= self.entries.size())
            NEXRaiseError("the dictionary has no such entry");
        // Intern counts one more reference, which passes to the caller; the key's text outlives
        // the entry for as long as that reference is held.
        return NEXStringAtom::Intern(std::next(self.entries.begin(), index)->first);
    });
    // A null key and an unknown key both give null rather than an error.
    Serve(reading.GetValue, [](EngineDictionary& self, NEXStringAtom* key) {
        const auto found = key ? self.entries.find(key->GetText()) : self.entries.end();
        return found == self.entries.end() ? nullptr : found->second;
    });
    // The reading methods go out under the name of the writing class, so that one dictionary
    // object answers to both tables.
    binder.ExportMethods(RWQDictionaryMethods::kName, reading);

    RWQDictionaryMethods writing;
    Serve(writing.SetValue, [](EngineDictionary& self, NEXStringAtom* key, EngineObject* value) {
        if (!key)
            NEXRaiseError("a dictionary entry needs a key");
        self.entries[key->GetText()] = value;
    });
    binder.Export(writing);
}

const BinderExports kExports([](Binder& binder) {
    ExportSharedBuffers(binder);
    ExportPOSObjects(binder);
    ExportDictionaries(binder);
});

} // namespace
