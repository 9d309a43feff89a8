/*
 * Starts a task on Space that opens the window with the component's fields, polls it once a frame
 * and copies its result into the text.
 */
#include "game/filebrowser/file_browser_demo.h"

#include "engine/input/input.h"
#include "game/filebrowser/file_browser_ui.h"
#include "game/filebrowser/path_rules.h"

namespace lintas {

void FileBrowser_Demo::Update() {
  FileBrowser_UI* window = FileBrowser_UI::Instance();
  // Without the open check a second Space would start another task on the same window.
  if (!window || window->_bIsOpen) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) StartTask(OpenAndWait());
}

engine::Task FileBrowser_Demo::OpenAndWait() {
  FileBrowser_UI* window = FileBrowser_UI::Instance();
  if (!window) co_return;
  // ShowWindow sets _bIsOpen before it returns, so the loop's first test already sees an open
  // window.
  window->ShowWindow(_sStartPath, _eDisplay, _eMode, _sDefaultExtension);
  // The window may be gone after a wait (a scene change); ask for it afresh each frame.
  while ((window = FileBrowser_UI::Instance()) && window->_bIsOpen) co_await engine::NextFrame();
  // A window that vanished leaves the old text in place.
  if (window && _tResult) _tResult->text = window->_sResult;
}

std::string FileBrowser_Demo::resultName() const {
  if (!_tResult || _tResult->text.empty()) return {};
  return path_rules::FileNameOf(_tResult->text);
}

void FileBrowser_Demo::Describe(engine::ClassBuilder<FileBrowser_Demo>& c) {
  c.Field("_sStartPath", &FileBrowser_Demo::_sStartPath)
      .Field("_eMode", &FileBrowser_Demo::_eMode)
      .Field("_eDisplay", &FileBrowser_Demo::_eDisplay)
      .Field("_sDefaultExtension", &FileBrowser_Demo::_sDefaultExtension)
      .Field("_tResult", &FileBrowser_Demo::_tResult)
      .Property("resultName", &FileBrowser_Demo::resultName);
}

}  // namespace lintas
