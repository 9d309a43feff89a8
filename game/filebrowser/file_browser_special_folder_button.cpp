/*
 * Picks one path from the component's fields, makes it full if needed and passes it to the folder
 * model's OpenFolder, which decides whether it can be shown.
 */
#include "game/filebrowser/file_browser_special_folder_button.h"

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/filebrowser/file_browser_core.h"

namespace lintas {

void FileBrowser_SpecialFolderButton::Open() {
  engine::DeviceFolders& folders = engine::Platform::folders();
  std::filesystem::path path;
  // The first flag that is set wins; _eFolder counts only when both are false.
  if (_bToApplicationDataPath) path = folders.ApplicationDataFolder();
  else if (_bToApplicationPersistentDataPath) path = folders.PersistentDataFolder();
  else path = folders.SpecialFolderPath(_eFolder);
  // The browser takes full paths only; a folder the platform gave relative to the working
  // directory is made full here, where that is what it means.
  if (!path.empty() && path.is_relative()) {
    std::error_code error;
    // The error_code form reports failure instead of throwing; the path then stays relative and
    // goes on as it is.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) engine::LogWarning("cannot make '" + path.string() + "' a full path: " + error.message());
    else path = full;
  }
  FileBrowser_Core* core = FileBrowser_Core::Instance();
  if (!core) {
    engine::LogError("FileBrowser_SpecialFolderButton on '" + gameObject().name + "' finds no FileBrowser_Core");
    return;
  }
  // An empty path is still passed on and opens the drive list.
  core->OpenFolder(path.string());
}

void FileBrowser_SpecialFolderButton::Describe(engine::ClassBuilder<FileBrowser_SpecialFolderButton>& c) {
  c.Field("_bToApplicationDataPath", &FileBrowser_SpecialFolderButton::_bToApplicationDataPath)
      .Field("_bToApplicationPersistentDataPath", &FileBrowser_SpecialFolderButton::_bToApplicationPersistentDataPath)
      .Field("_eFolder", &FileBrowser_SpecialFolderButton::_eFolder);
  c.Op("Open", &FileBrowser_SpecialFolderButton::Open);
}

}  // namespace lintas
