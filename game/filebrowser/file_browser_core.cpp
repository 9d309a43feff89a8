/*
 * Checks a path, has the window drop its old list, reads the folder once and hands the resulting
 * entries to the window. OpenFolder and OpenParent lead either to DisplayDrives or to CreateView,
 * and both of these end in the window's SetData. _tCurrentData is the shared buffer that listeners
 * may edit between the read and the building of entries. The place of the start event relative to
 * SetFolder matters, because the history reads the window's folder when it fires.
 */
#include "game/filebrowser/file_browser_core.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/filebrowser/file_browser_ui.h"
#include "game/filebrowser/folder_listing.h"
#include "game/filebrowser/path_rules.h"

namespace lintas {
namespace {

FileBrowser_UI* Window() {
  FileBrowser_UI* window = FileBrowser_UI::Instance();
  if (!window) engine::LogError("the file browser's folder model has no window; put a FileBrowser_UI in the scene");
  return window;
}

// `lowered` holds the filter's extensions in lower case; none lets every file through.
bool Passes(const std::string& path, const std::vector<std::string>& lowered) {
  if (lowered.empty()) return true;
  const std::string extension = path_rules::LowerAscii(path_rules::ExtensionOf(path));
  for (const std::string& allowed : lowered) {
    if (extension == allowed) return true;
  }
  return false;
}

}  // namespace

// Clears the pointer only if it still names this object, so a component that woke later and took
// over stays registered.
FileBrowser_Core::~FileBrowser_Core() {
  if (instance_ == this) instance_ = nullptr;
}

void FileBrowser_Core::Awake() { instance_ = this; }

void FileBrowser_Core::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void FileBrowser_Core::OpenFolder(std::string sPath) {
  const std::string path = path_rules::Trim(sPath);
  // Tested before the disk is asked, so "Root" means the drive list even if a folder of that name
  // could be found. Trimming comes first: " Root " lands here too.
  if (path == FileBrowser_UI::kRoot || path.empty()) {
    DisplayDrives();
    return;
  }
  if (!IsExistingFolder(path)) {
    engine::Log("the file browser finds no folder at '" + path + "' (a full path is needed); staying where it is");
    return;
  }
  FileBrowser_UI* window = Window();
  if (!window) return;
  window->ClearView();
  // SetFolder must precede CreateView, whose start event makes the history record _tCurrentFolder;
  // the other way round it would store the folder being left.
  window->SetFolder(path);
  CreateView(path);
}

void FileBrowser_Core::OpenParent() {
  FileBrowser_UI* window = Window();
  if (!window || window->_tCurrentFolder == FileBrowser_UI::kRoot) return;
  const std::string parent = path_rules::ParentOf(window->_tCurrentFolder);
  if (parent.empty()) DisplayDrives();
  else OpenFolder(parent);
}

void FileBrowser_Core::DisplayDrives() {
  // Raised before SetFolder, unlike in OpenFolder: going from /home/a to the drives records
  // /home/a, not Root.
  _tOnFolderStartOpen.Invoke();
  FileBrowser_UI* window = Window();
  if (!window) return;
  window->SetFolder(FileBrowser_UI::kRoot);
  std::vector<ButtonData> drives;
  for (const std::string& drive : engine::Platform::folders().LogicalDrives()) {
    drives.emplace_back(ButtonType::Drive, drive, drive);
  }
  window->SetData(std::move(drives));
  _tOnFolderOpened.Invoke();
}

void FileBrowser_Core::CreateView(std::string sPath) {
  _tOnFolderStartOpen.Invoke();
  FileBrowser_UI* window = Window();
  if (!window) return;
  const bool wantFolders = window->_eToDisplay != ToDisplay::File;
  const bool wantFiles = window->_eToDisplay != ToDisplay::Folder;

  // One read of the folder serves both halves.
  FolderListing listing = ListFolder(sPath, {.folders = wantFolders, .files = wantFiles});
  // Returns before SetData, so a direct call that fails leaves the rows already on show;
  // OpenFolder has cleared them beforehand.
  if (listing.error) {
    engine::LogError("the file browser cannot list '" + sPath + "': " + listing.error.message());
    return;
  }

  std::vector<ButtonData> entries;
  if (wantFolders) {
    _tCurrentData = std::move(listing.folders);
    _tOnDirectoryDataRetrieve.Invoke(true);
    entries.reserve(_tCurrentData.size() + listing.files.size());
    // Entries take copies of the strings, so reusing _tCurrentData for the files below does not
    // disturb them.
    for (const std::string& folder : _tCurrentData) {
      entries.emplace_back(ButtonType::Folder, folder, path_rules::FileNameOf(folder));
    }
  }
  if (wantFiles) {
    _tCurrentData = std::move(listing.files);
    _tOnDirectoryDataRetrieve.Invoke(false);
    const Filter* filter = window->ActiveFilter();
    if (!filter) engine::LogWarning("the file browser has no file filter; give FileBrowser_UI._tFilters one, listing every file");
    std::vector<std::string> extensions;
    // Without a filter the extension list stays empty and Passes accepts each file, so a missing
    // filter costs a warning, not the listing.
    if (filter) {
      for (const std::string& allowed : filter->_sExtensions) extensions.push_back(path_rules::LowerAscii(allowed));
    }
    entries.reserve(entries.size() + _tCurrentData.size());
    for (const std::string& file : _tCurrentData) {
      if (Passes(file, extensions)) entries.emplace_back(ButtonType::File, file, path_rules::FileNameOf(file));
    }
  }
  window->SetData(std::move(entries));
  _tOnFolderOpened.Invoke();
}

void FileBrowser_Core::Describe(engine::ClassBuilder<FileBrowser_Core>& c) {
  c.Property("_tOnFolderStartOpen", &FileBrowser_Core::startOpenListeners)
      .Property("_tOnFolderOpened", &FileBrowser_Core::openedListeners)
      .Property("_tOnDirectoryDataRetrieve", &FileBrowser_Core::dataListeners)
      .Field("_tCurrentData", &FileBrowser_Core::_tCurrentData);
  c.Op("OpenFolder", &FileBrowser_Core::OpenFolder)
      .Op("OpenParent", &FileBrowser_Core::OpenParent)
      .Op("DisplayDrives", &FileBrowser_Core::DisplayDrives)
      .Op("CreateView", &FileBrowser_Core::CreateView);
}

}  // namespace lintas
