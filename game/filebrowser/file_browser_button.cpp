/*
 * Dresses a list row for an entry and passes its clicks to the browser window. Init can run again
 * on the same row, so it first clears what the previous entry left behind, then sets the icon and
 * announces the row.
 */
#include "game/filebrowser/file_browser_button.h"

#include "game/filebrowser/file_browser_ui.h"

namespace lintas {

void FileBrowser_Button::Init(ButtonType eType, std::string sPath, std::string sLabel) {
  _eType = eType;
  _sPath = std::move(sPath);
  if (_sLabel) _sLabel->text = std::move(sLabel);

  if (engine::Image* icon = _tSubImage.get()) {
    const auto& shown = icon->sprite;
    // A sprite that is none of the three stock ones is a thumbnail of the previous entry, so the
    // image lets go of it here.
    if (shown && shown != _tDrive && shown != _tFolder && shown != _tFile) icon->sprite.reset();
  }

  if (engine::Button* button = _tButton.get()) {
    // Without this, each re-dressing would add another listener and one click would be reported
    // several times.
    button->onClick.RemoveAllListeners();
    engine::Ref<FileBrowser_Button> self(this);
    button->onClick.AddListener([self] {
      if (FileBrowser_Button* row = self.get()) row->OnClick();
    });
  }

  if (engine::Image* icon = _tSubImage.get()) {
    switch (_eType) {
      case ButtonType::File: icon->sprite = _tFile; break;
      case ButtonType::Folder: icon->sprite = _tFolder; break;
      case ButtonType::Drive: icon->sprite = _tDrive; break;
    }
  }

  // This comes last so that listeners see the finished row; a thumbnail set any earlier would be
  // overwritten by the stock icon.
  _tOnInit.Invoke(*this);
}

void FileBrowser_Button::OnClick() {
  // With no window present the click is dropped.
  if (FileBrowser_UI* window = FileBrowser_UI::Instance()) window->OnRowClicked(*this);
}

void FileBrowser_Button::Describe(engine::ClassBuilder<FileBrowser_Button>& c) {
  c.Property("_tDrive", &FileBrowser_Button::driveName)
      .Property("_tFolder", &FileBrowser_Button::folderName)
      .Property("_tFile", &FileBrowser_Button::fileName)
      .Field("_tButton", &FileBrowser_Button::_tButton)
      .Field("_tSubImage", &FileBrowser_Button::_tSubImage)
      .Field("_sLabel", &FileBrowser_Button::_sLabel)
      .Property("_tOnInit", &FileBrowser_Button::onInitListeners)
      .Field("_eType", &FileBrowser_Button::_eType)
      .Field("_sPath", &FileBrowser_Button::_sPath);
  c.Op("Init", &FileBrowser_Button::Init).Op("OnClick", &FileBrowser_Button::OnClick);
}

}  // namespace lintas
