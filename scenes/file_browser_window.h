#pragma once
// The file browser window, built in code: an object carrying the window's controller, folder
// model and history (always active), and under it the window panel (_tRoot, hidden until
// ShowWindow) with the address bar, back / forward / up / refresh / close, the special-folder
// buttons, the scrolling list with its hidden template row, the filter dropdown, the file name
// field, the confirm button and the override panel.
//
// Positions are reference pixels of a 1280×720 canvas; the list is 860×480 with rows of 40
// and gaps of 4, so it keeps a pool of 13 rows.

#include <string>
#include <vector>

#include "game/filebrowser/file_browser_types.h"

namespace engine {
class GameObject;
}

namespace lintas {

class FileBrowser_UI;

struct FileBrowserWindowDesc {
  std::vector<Filter> filters{{"Pictures", {".png", ".jpg", ".jpeg"}}, {"All files", {}}};
  ToDisplay toDisplay = ToDisplay::Both;
  FetchMode fetchMode = FetchMode::SelectFile;
  bool openWithOneClick = false;
  float doubleClickDelaySeconds = 0.5f;
  float rowHeight = 40.0f;
  float rowSpacing = 4.0f;
};

// Builds the window under `canvas` (a root canvas) and returns its controller.
FileBrowser_UI& BuildFileBrowserWindow(engine::GameObject& canvas, const FileBrowserWindowDesc& desc = {});

}  // namespace lintas
