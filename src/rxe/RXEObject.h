// rxe reads the EPS files of the Rastronix image editor without interpreting their PostScript: their layout is fixed,
// so inks, pixels, clipping path and profile can be taken straight from the file. Start at RastronixEPSReader.h.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

namespace RXE {

/// The root of the library's counted objects. Make them with `MakeRef` and hold them in a `Ref`.
class RXEObject {
public:
    RXEObject() = default;
    RXEObject(const RXEObject&) = delete;
    RXEObject& operator=(const RXEObject&) = delete;
    virtual ~RXEObject() = default;

private:
    template <class>
    friend class Ref;

    uint32_t fReferenceCount = 1;
};

/// One counted reference to an `RXEObject`, or none.
template <class Object>
class Ref {
public:
    Ref() = default;
    Ref(const Ref& other) : fObject(other.fObject) { AddReference(); }
    Ref(Ref&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    template <std::derived_from<Object> Derived>
    Ref(Ref<Derived> other) : fObject(std::exchange(other.fObject, nullptr))
    {
    }
    ~Ref()
    {
        if (fObject && --fObject->fReferenceCount == 0)
            delete fObject;
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }

    explicit operator bool() const { return fObject != nullptr; }
    Object* Get() const { return fObject; }
    Object* operator->() const { return fObject; }
    Object& operator*() const { return *fObject; }

private:
    template <class>
    friend class Ref;
    template <class Made, class... Arguments>
    friend Ref<Made> MakeRef(Arguments&&... arguments);

    void AddReference()
    {
        if (fObject)
            ++fObject->fReferenceCount;
    }

    Object* fObject = nullptr;
};

/// Makes an object and answers its first reference.
template <class Made, class... Arguments>
Ref<Made> MakeRef(Arguments&&... arguments)
{
    Ref<Made> first;
    first.fObject = new Made(std::forward<Arguments>(arguments)...);
    return first;
}

} // namespace RXE
