/*
 * Gives the message for an item that cannot be deleted.
 */
#include "host/core/StringTable.h"
#include "sdk/document/DocumentID.h"

static const ErrorTable kErrors{
    {kItemNotDeletableError, "The item is locked and cannot be deleted."},
};
