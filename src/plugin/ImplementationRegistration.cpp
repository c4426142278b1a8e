/*
 * Chains the static registration records into one list, newest first, which is walked from `Head`.
 */
#include "plugin/ImplementationRegistration.h"

#include <utility>

namespace {

// Constant initialization sets this before any record's constructor runs, whichever source file
// the record is in.
constinit const ImplementationRegistration* gHead = nullptr;

} // namespace

ImplementationRegistration::ImplementationRegistration(ImplementationID implementation,
                                                       const ImplementationFunctions& itsFunctions)
    : id(implementation), functions(itsFunctions), next(std::exchange(gHead, this))
{
}

const ImplementationRegistration* ImplementationRegistration::Head()
{
    return gHead;
}
