#pragma once
// FileBrowser_Demo: opens the browser window from the keyboard. When the window is closed and
// Space goes down, it opens the window with its fields and, once the window has closed again,
// shows the result (the chosen path, or the empty text) in _tResult.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "game/filebrowser/file_browser_types.h"

namespace lintas {

class FileBrowser_Demo : public engine::Component {
 public:
  std::string _sStartPath;
  FetchMode _eMode = FetchMode::SelectFile;
  ToDisplay _eDisplay = ToDisplay::Both;
  std::string _sDefaultExtension;
  engine::Ref<engine::Text> _tResult;

  void Update() override;

  // For the console: the last component of the shown result, which a script can compare
  // without knowing where the device keeps its folders.
  std::string resultName() const;

  static void Describe(engine::ClassBuilder<FileBrowser_Demo>& c);

 private:
  engine::Task OpenAndWait();
};

}  // namespace lintas
