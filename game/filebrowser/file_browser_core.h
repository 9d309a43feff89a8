#pragma once
// FileBrowser_Core: the browser's folder model. Turns a path into the entries the window
// (FileBrowser_UI) shows: sub-folders first, then the files that pass the window's active
// filter, each in the order the file system lists them. Listing is synchronous.
//
// "Root" (exactly so) and the empty path stand for the drive list, the browser's top level.
// Only full paths name folders; a path that names no folder changes nothing.
//
// Events, raised synchronously:
//   _tOnFolderStartOpen        when a listing or the drive list begins (the history records
//                              the window's current folder then);
//   _tOnDirectoryDataRetrieve  once with true after _tCurrentData holds the sub-folders, once
//                              with false after it holds the files; listeners may reorder or
//                              replace _tCurrentData in place, it is read afresh afterwards;
//   _tOnFolderOpened           after the entries were handed to the window.
// A folder that cannot be read ends its opening where the read failed: the list stays empty,
// the window names the folder, _tOnFolderOpened is not raised, and the log says why.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/ui_event.h"

namespace lintas {

using BoolEvent = engine::UiEvent<bool>;

class FileBrowser_Core : public engine::Component {
 public:
  engine::UiEvent<> _tOnFolderStartOpen;
  engine::UiEvent<> _tOnFolderOpened;
  BoolEvent _tOnDirectoryDataRetrieve;
  std::vector<std::string> _tCurrentData;

  static FileBrowser_Core* Instance() { return instance_; }

  FileBrowser_Core() = default;
  FileBrowser_Core(const FileBrowser_Core& other) = default;
  ~FileBrowser_Core() override;

  void OpenFolder(std::string sPath);
  void OpenParent();
  void DisplayDrives();
  void CreateView(std::string sPath);

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<FileBrowser_Core>& c);

 private:
  int startOpenListeners() const { return _tOnFolderStartOpen.listenerCount(); }
  int openedListeners() const { return _tOnFolderOpened.listenerCount(); }
  int dataListeners() const { return _tOnDirectoryDataRetrieve.listenerCount(); }

  static inline FileBrowser_Core* instance_ = nullptr;
};

}  // namespace lintas
