#pragma once

#include "host/core/DataBase.h"

/// A database as an SQLite file, with one row for the stream of each persistent implementation. Both operations throw
/// `HostError`.
namespace DataBaseFile {

/// Reads every object, so that damage shows at once, and converts data of older formats. The file is never written.
std::unique_ptr<DataBase> Read(const PWFile& file);

/// Replaces the file in one step: whatever happens, it holds the old document or the new one.
void Save(DataBase& database, const PWFile& file);

} // namespace DataBaseFile
