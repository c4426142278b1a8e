/*
 * Registers the host's ready-made data implementations, built from three templates that differ in
 * how long a value lasts and whether it owns an object.
 */
#include "host/core/DataImplementations.h"

#include "sdk/commands/CmdUtils.h"
#include "sdk/objects/IObjectData.h"

namespace {

using BoolData = PersistentData<IBoolData>;
using IntData = PersistentData<IIntData>;
using StringData = PersistentData<IStringData>;
using RectData = PersistentData<IRectData>;
using ClassIDData = PersistentData<IClassIDData>;
using UIDData = PersistentData<IUIDData>;
using IntListData = PersistentData<IIntListData>;
using PointListData = PersistentData<IPointListData>;
using UIDRefData = TransientData<IUIDRefData>;
using ObjectData = TransientData<IObjectData>;
using FileData = TransientData<IFileData>;
using NewUIDCmdData = TransientData<INewUIDCmdData>;
using CommandListData = TransientData<ICommandListData>;
using OwnedUIDData = OwnedObjectData<IUIDData>;

// Boss tables ask for an implementation by its alias as text, such as Host("StringData"), so the
// two must stay the same.
HOST_IMPLEMENTATION(BoolData);
HOST_IMPLEMENTATION(IntData);
HOST_IMPLEMENTATION(StringData);
HOST_IMPLEMENTATION(RectData);
HOST_IMPLEMENTATION(ClassIDData);
HOST_IMPLEMENTATION(UIDData);
// Serves the same interface as UIDData, but streams its UID with XferObject, as an object that the
// boss owns.
HOST_IMPLEMENTATION(OwnedUIDData);
HOST_IMPLEMENTATION(IntListData);
HOST_IMPLEMENTATION(PointListData);
HOST_IMPLEMENTATION(UIDRefData);
HOST_IMPLEMENTATION(ObjectData);
HOST_IMPLEMENTATION(FileData);
HOST_IMPLEMENTATION(NewUIDCmdData);
HOST_IMPLEMENTATION(CommandListData);

} // namespace
