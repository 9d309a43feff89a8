#pragma once
// FileBrowser_SpecialFolderButton: a button that opens a well-known folder in the browser —
// the application's data folder, its persistent data folder, or one of the user's folders
// (home, pictures, ...) as the platform names them. A folder that does not exist opens
// nothing.

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/platform/user_folders.h"

namespace lintas {

class FileBrowser_SpecialFolderButton : public engine::Component {
 public:
  bool _bToApplicationDataPath = false;
  bool _bToApplicationPersistentDataPath = false;
  engine::SpecialFolder _eFolder = engine::SpecialFolder::Home;

  void Open();

  static void Describe(engine::ClassBuilder<FileBrowser_SpecialFolderButton>& c);
};

}  // namespace lintas
