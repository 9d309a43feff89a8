/*
 * Keeps a list of folders and a pointer into it, fed by the folder model's start event. GoTo moves
 * the pointer and calls OpenFolder, which raises that same event back into SetNextEntry;
 * _bIgnoreHistory tells such a replay from a new opening.
 */
#include "game/filebrowser/file_browser_history.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/filebrowser/file_browser_core.h"
#include "game/filebrowser/file_browser_ui.h"

namespace lintas {

void FileBrowser_History::Start() {
  // The model's Awake must have run by now, as it sets Instance.
  FileBrowser_Core* core = FileBrowser_Core::Instance();
  if (!core) {
    engine::LogError("FileBrowser_History on '" + gameObject().name + "' finds no FileBrowser_Core; it records nothing");
    return;
  }
  engine::Ref<FileBrowser_History> self(this);
  listener_.value = core->_tOnFolderStartOpen.AddListener([self] {
    if (FileBrowser_History* history = self.get()) history->SetNextEntry();
  });
}

void FileBrowser_History::OnDestroy() {
  if (FileBrowser_Core* core = FileBrowser_Core::Instance()) core->_tOnFolderStartOpen.RemoveListener(listener_.value);
}

void FileBrowser_History::SetNextEntry() {
  if (_bIgnoreHistory) {
    _bIgnoreHistory = false;
    return;
  }
  const int last = static_cast<int>(_tHistory.size()) - 1;
  // With A, B, C and the pointer at 0, opening D cuts the list to A, then makes it A, D with the
  // pointer at 1. For an empty list last is -1, so nothing is cut.
  if (_iCurrentPointer < last) _tHistory.resize(static_cast<std::size_t>(_iCurrentPointer + 1));
  const FileBrowser_UI* window = FileBrowser_UI::Instance();
  _tHistory.push_back(window ? window->_tCurrentFolder : std::string());
  _iCurrentPointer = static_cast<int>(_tHistory.size()) - 1;
}

void FileBrowser_History::GoTo(int iPointer) {
  if (_tHistory.empty()) return;
  const int clamped = std::clamp(iPointer, 0, static_cast<int>(_tHistory.size()) - 1);
  // Going back from 0 asks for -1, is clamped to 0 and stops here without reopening the folder.
  if (clamped == _iCurrentPointer || _tHistory.size() == 1) return;
  FileBrowser_Core* core = FileBrowser_Core::Instance();
  if (!core) return;
  _iCurrentPointer = clamped;
  // Must be set before OpenFolder, since the event fires inside that call.
  _bIgnoreHistory = true;
  core->OpenFolder(_tHistory[static_cast<std::size_t>(clamped)]);
  // An entry whose folder has gone opens nothing; the flag must not swallow the next opening.
  _bIgnoreHistory = false;
}

void FileBrowser_History::Describe(engine::ClassBuilder<FileBrowser_History>& c) {
  c.Field("_tHistory", &FileBrowser_History::_tHistory)
      .Field("_iCurrentPointer", &FileBrowser_History::_iCurrentPointer)
      .Field("_bIgnoreHistory", &FileBrowser_History::_bIgnoreHistory);
  c.Op("GoToPrevious", &FileBrowser_History::GoToPrevious)
      .Op("GoToNext", &FileBrowser_History::GoToNext)
      .Op("GoTo", &FileBrowser_History::GoTo)
      .Op("SetNextEntry", &FileBrowser_History::SetNextEntry);
}

}  // namespace lintas
