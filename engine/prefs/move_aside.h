#pragma once
// Moving a file that is not a valid store out of the way without losing a byte of it.
//
// The file is renamed to "<name>.corrupt-<local time as YYYYMMDD-HHMMSS>", with "-2", "-3", ...
// appended when that name (or one of its companions) is taken, so nothing is ever overwritten.
// SQLite's companion files ("-wal", "-shm", "-journal") move with it under the matching names:
// the moved set still opens as it was, and a stale journal can never be replayed into the fresh
// store that takes the old name.

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

struct MoveAsideResult {
  // True when the file and all its companions have moved, so the old name is free again.
  bool ok = false;
  std::filesystem::path aside;  // the new name of the file, once it has moved
  std::string error;            // what failed, when not ok; says where the file went if it moved
};

// `now` picks the time stamp in the new name.
MoveAsideResult MoveAside(const std::filesystem::path& file, std::time_t now);

}  // namespace engine
