#pragma once

#include "rxe/filters/RXEFilter.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"

/// An open host stream of what the filter decodes; null without a filter.
InterfacePtr<IXoStream> OpenDataSourceStream(RXE::Ref<RXE::RXEFilter> filter);
