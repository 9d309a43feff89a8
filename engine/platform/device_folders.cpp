/*
 * Answers each folder question through the free function of the same name, passing on what the
 * descriptor holds; the engine:: qualifier is needed because the plain name would find the method
 * itself.
 */
#include "engine/platform/device_folders.h"

#include "engine/platform/application_folder.h"
#include "engine/platform/data_folder.h"

namespace engine {

std::vector<std::string> SystemDeviceFolders::LogicalDrives() { return engine::LogicalDrives(desc_.mountTable); }

std::filesystem::path SystemDeviceFolders::ApplicationDataFolder() {
  return engine::ApplicationDataFolder(desc_.applicationDataFolder);
}

std::filesystem::path SystemDeviceFolders::PersistentDataFolder() { return engine::PersistentDataFolder(); }

std::filesystem::path SystemDeviceFolders::SpecialFolderPath(SpecialFolder folder) {
  return engine::SpecialFolderPath(folder);
}

}  // namespace engine
