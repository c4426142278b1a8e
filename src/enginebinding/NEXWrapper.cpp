/*
 * Puts table and method into the error's text, to identify the call.
 */
#include "enginebinding/NEXWrapper.h"

#include <fmt/core.h>

void NEXRaiseEmptyWrapper(const char* tableName, const char* method)
{
    NEXHandleErrorPublic(CNEXError(fmt::format("C{}::{}(), Received NULL fVTab", tableName, method).c_str(), "TDX"));
}
