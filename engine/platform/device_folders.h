#pragma once
// DeviceFolders: where the file browser may start — the logical drives, the application's data
// and persistent data folders, and the user's well-known folders. Reached through Platform.
//
// SystemDeviceFolders asks the device each time (a stick may be plugged in between two calls);
// FixedDeviceFolders answers what a test put in it.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/logical_drives.h"
#include "engine/platform/user_folders.h"

namespace engine {

class DeviceFolders {
 public:
  virtual ~DeviceFolders();
  virtual std::vector<std::string> LogicalDrives() = 0;
  virtual std::filesystem::path ApplicationDataFolder() = 0;
  virtual std::filesystem::path PersistentDataFolder() = 0;
  virtual std::filesystem::path SpecialFolderPath(SpecialFolder folder) = 0;
};

struct SystemDeviceFoldersDesc {
  // Empty: the "assets" folder next to the program (see application_folder.h).
  std::filesystem::path applicationDataFolder;
  std::filesystem::path mountTable{kMountTable};
};

class SystemDeviceFolders : public DeviceFolders {
 public:
  explicit SystemDeviceFolders(SystemDeviceFoldersDesc desc = {}) : desc_(std::move(desc)) {}
  std::vector<std::string> LogicalDrives() override;
  std::filesystem::path ApplicationDataFolder() override;
  std::filesystem::path PersistentDataFolder() override;
  std::filesystem::path SpecialFolderPath(SpecialFolder folder) override;

 private:
  SystemDeviceFoldersDesc desc_;
};

class FixedDeviceFolders : public DeviceFolders {
 public:
  std::vector<std::string> drives{"/"};
  std::filesystem::path applicationData;
  std::filesystem::path persistentData;
  UserFolders userFolders{"/home/test"};

  std::vector<std::string> LogicalDrives() override { return drives; }
  std::filesystem::path ApplicationDataFolder() override { return applicationData; }
  std::filesystem::path PersistentDataFolder() override { return persistentData; }
  std::filesystem::path SpecialFolderPath(SpecialFolder folder) override { return userFolders.Path(folder); }
};

}  // namespace engine
