#pragma once

#include <memory>

/// Holds an object of a C library until the end of the scope.
template <auto destroy, class Object>
auto Owned(Object* object)
{
    const auto deleter = [](Object* held) { destroy(held); };
    return std::unique_ptr<Object, decltype(deleter)>(object, deleter);
}
