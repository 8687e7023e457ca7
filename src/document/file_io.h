// Whole-file reading and atomic replacement of a file.
#pragma once

#include <string>

#include "document/bytes.h"

namespace qmr {

// Reads the whole file; on failure returns false and the system's reason.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error);

// Writes `data` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`. On failure the old file is unchanged, the
// temporary file is removed and `error` holds the system's reason.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                         std::string& error);

}  // namespace qmr
