#pragma once
// The device's logical drives: the top level of the file browser, each a path text.
//
// Desktop Linux: "/" first, then every mounted file system a user would open themselves — a
// separate /home, removable media under /media and /run/media, and mounts under /mnt — in
// byte order of their paths, each once. Kernel pseudo file systems (proc, tmpfs, cgroup, ...)
// are left out wherever they are mounted.
// Android: the shared storage "/storage/emulated/0" first, then the other volumes mounted
// directly under /storage (memory cards, USB sticks), in byte order.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kMountTable = "/proc/self/mounts";
// The current user's shared storage on Android: the first drive and the phone's "home".
inline constexpr std::string_view kAndroidSharedStorage = "/storage/emulated/0";

// Drives from the text of a mount table in the kernel's format ("device mountpoint type
// options dump pass" per line, blanks inside fields written as octal escapes such as \040).
// Lines that do not have at least three fields are skipped.
std::vector<std::string> DrivesFromMountTable(std::string_view mountTableText);

// Reads `mountTable`. When it cannot be read the failure is logged with the path and the list
// holds the root alone, so the browser still has somewhere to start.
std::vector<std::string> LogicalDrives(const std::filesystem::path& mountTable = kMountTable);

}  // namespace engine
