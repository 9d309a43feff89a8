/*
 * Builds the file browser's window in code and connects it to the components that run it. The
 * controller, the folder core, the history and the row view sit on a host object that stays
 * active, while the visible window is a child that can be hidden and shown. Helpers build one
 * region each, give the controller references to the widgets it works with, and attach button
 * callbacks that reach the components through Refs. The components therefore have to exist before
 * the regions, and the window is hidden only once everything is in place.
 */
#include "scenes/file_browser_window.h"

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/image/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/filebrowser/file_browser_button.h"
#include "game/filebrowser/file_browser_core.h"
#include "game/filebrowser/file_browser_history.h"
#include "game/filebrowser/file_browser_special_folder_button.h"
#include "game/filebrowser/file_browser_ui.h"
#include "game/filebrowser/virtual_view.h"
#include "scenes/ui_kit.h"

namespace lintas {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using ui_kit::CaptionedButton;
using ui_kit::Label;

constexpr engine::Colour kWindowColour{0.08f, 0.11f, 0.18f, 0.97f};
constexpr engine::Colour kFieldColour{0.95f, 0.95f, 0.95f, 1.0f};
constexpr engine::Colour kListColour{0.13f, 0.16f, 0.24f, 1.0f};
constexpr engine::Colour kRowColour{0.2f, 0.24f, 0.34f, 1.0f};
constexpr engine::Colour kFieldInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec2 kSmallButton{60.0f, 50.0f};
// Height of the top bar's centre; the bottom bar uses the negative, so the two stay symmetric
// about the window's middle.
constexpr float kBarY = 290.0f;

// A flat, one-colour stock icon.
std::shared_ptr<engine::Sprite> Icon(const char* name, engine::Colour colour) {
  auto texture = std::make_shared<engine::Texture2D>(16, 16);
  // Each pixel gets the same colour, so the texture can be this small whatever size the icon is
  // shown at.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) texture->SetPixel(x, y, colour);
  }
  auto sprite = engine::Sprite::Create(texture);
  sprite->name = name;
  return sprite;
}

// Calls `action` on the window's component T while it still exists.
template <class T>
std::function<void()> On(Ref<T> target, std::function<void(T&)> action) {
  // Both are captured by copy because the button keeps the callback long after this call has
  // returned. Once the component is gone, get() yields null and the click does nothing.
  return [target, action] {
    if (T* t = target.get()) action(*t);
  };
}

// Makes a text box from a background, the typed text and a hint. Both texts share one rectangle,
// 16 units narrower than the box and centred, which leaves a margin of 8 at each end: the 740-wide
// address bar has 724 units for text.
engine::InputField& Field(GameObject& parent, const char* name, glm::vec2 centre, glm::vec2 size, const char* hint) {
  GameObject& box = ui_kit::Box(parent, name, centre, size, kFieldColour);
  auto& field = box.AddComponent<engine::InputField>();
  field.targetGraphic = box.GetComponent<engine::Image>();
  engine::Text& text = Label(box, "Text", "", {0.0f, 0.0f}, size - glm::vec2(16.0f, 0.0f), 22, engine::TextAnchor::MiddleLeft);
  text.color = kFieldInk;
  // A path or file name has to stay on one line, as the box is only one line high.
  text.wrap = false;
  engine::Text& placeholder = Label(box, "Placeholder", hint, {0.0f, 0.0f}, size - glm::vec2(16.0f, 0.0f), 22,
                                    engine::TextAnchor::MiddleLeft);
  placeholder.color = {0.45f, 0.45f, 0.45f, 1.0f};
  field.textComponent = text;
  // Label returns a Text, while the field expects a Ref to the more general Graphic, hence the
  // explicit conversion.
  field.placeholder = Ref<engine::Graphic>(&placeholder);
  return field;
}

// The hidden row every list row is copied from: a button over the row with an icon and a label.
GameObject& TemplateRow(GameObject& content, float rowHeight, float rowSpacing) {
  GameObject& row = engine::CreateUiObject("Template", &content);
  RectTransform& rect = *engine::RectOf(row);
  // Anchored along the content's top edge with the pivot at its own top, so rows are placed by a
  // negative y measured downwards. The size delta of -12 leaves 6 units free at each side,
  // whatever the content's width.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {-12.0f, rowHeight};
  rect.anchoredPosition = {0.0f, -rowSpacing};
  auto& background = row.AddComponent<engine::Image>();
  background.color = kRowColour;
  auto& button = row.AddComponent<engine::Button>();
  button.targetGraphic = background;

  GameObject& icon = engine::CreateUiObject("Icon", &row);
  RectTransform& iconRect = *engine::RectOf(icon);
  iconRect.anchorMin = iconRect.anchorMax = {0.0f, 0.5f};
  iconRect.pivot = {0.0f, 0.5f};
  iconRect.anchoredPosition = {8.0f, 0.0f};
  iconRect.sizeDelta = {28.0f, 28.0f};
  auto& iconImage = icon.AddComponent<engine::Image>();
  // The icon lies on top of the row's button; if it took pointer hits, a click on it might not
  // reach the button.
  iconImage.raycastTarget = false;

  engine::Text& label = Label(row, "Label", "", {0.0f, 0.0f}, {0.0f, 0.0f}, 22, engine::TextAnchor::MiddleLeft);
  label.wrap = false;
  RectTransform& labelRect = *engine::RectOf(label.gameObject());
  labelRect.anchorMin = {0.0f, 0.0f};
  labelRect.anchorMax = {1.0f, 1.0f};
  // The icon covers x 8 to 36, so starting at 48 leaves a gap of 12; the text ends 8 units before
  // the row's right edge. The offsets are set after the anchors because they are measured from
  // them.
  labelRect.SetOffsetMin({48.0f, 0.0f});
  labelRect.SetOffsetMax({-8.0f, 0.0f});

  auto& entry = row.AddComponent<FileBrowser_Button>();
  // The entry holds all three icons at once, so a row can stand for a drive, a folder or a file
  // without making new textures.
  entry._tDrive = Icon("Drive", {0.55f, 0.6f, 0.65f, 1.0f});
  entry._tFolder = Icon("Folder", {0.95f, 0.75f, 0.25f, 1.0f});
  entry._tFile = Icon("File", {0.85f, 0.88f, 0.95f, 1.0f});
  entry._tButton = button;
  entry._tSubImage = iconImage;
  entry._sLabel = label;
  // The template is never a list entry itself, so it has to stay inactive.
  row.SetActive(false);
  return row;
}

// Builds the scrolling list: a viewport that clips, a content strip inside it that holds the rows,
// and a scrollbar beside it. The box spans x -320 to 540, which leaves 20 units to the folder
// buttons ending at -340. The returned view is the component that fills the list.
VirtualView& List(GameObject& window, GameObject& host, const FileBrowserWindowDesc& desc) {
  GameObject& list = ui_kit::Box(window, "List", {110.0f, 0.0f}, {860.0f, 480.0f}, kListColour);
  auto& scroll = list.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;

  GameObject& viewport = engine::CreateUiObject("Viewport", &list);
  RectTransform& viewRect = *engine::RectOf(viewport);
  viewRect.anchorMin = {0.0f, 0.0f};
  viewRect.anchorMax = {1.0f, 1.0f};
  // With the pivot on the left edge, the 24 units come off the right side only: 20 for the
  // scrollbar and 4 as a gap.
  viewRect.sizeDelta = {-24.0f, 0.0f};
  viewRect.pivot = {0.0f, 0.5f};
  viewRect.anchoredPosition = {0.0f, 0.0f};
  viewport.AddComponent<engine::Image>().color = kListColour;
  // The mask cuts off rows that reach past the viewport; its own image stays visible as the list's
  // background.
  viewport.AddComponent<engine::Mask>().showMaskGraphic = true;

  GameObject& content = engine::CreateUiObject("Content", &viewport);
  RectTransform& contentRect = *engine::RectOf(content);
  contentRect.anchorMin = {0.0f, 1.0f};
  contentRect.anchorMax = {1.0f, 1.0f};
  // With the top as pivot, the content grows downwards when its height changes and the first row
  // stays where it is.
  contentRect.pivot = {0.5f, 1.0f};
  // An empty list is just one spacing high; the width follows the viewport.
  contentRect.sizeDelta = {0.0f, desc.rowSpacing};
  contentRect.anchoredPosition = {0.0f, 0.0f};

  GameObject& bar = ui_kit::Box(list, "Scrollbar", {0.0f, 0.0f}, {20.0f, 0.0f}, {0.1f, 0.12f, 0.18f, 1.0f});
  RectTransform& barRect = *engine::RectOf(bar);
  // Pinned to the list's right edge over its full height; only the width of 20 is fixed.
  barRect.anchorMin = {1.0f, 0.0f};
  barRect.anchorMax = {1.0f, 1.0f};
  barRect.pivot = {1.0f, 0.5f};
  barRect.anchoredPosition = {0.0f, 0.0f};
  barRect.sizeDelta = {20.0f, 0.0f};
  GameObject& handle = ui_kit::Box(bar, "Handle", {0.0f, 0.0f}, {0.0f, 0.0f}, ui_kit::kButtonColour);
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.direction = engine::SlideDirection::BottomToTop;
  scrollbar.handleRect = *engine::RectOf(handle);
  scrollbar.targetGraphic = handle.GetComponent<engine::Image>();

  // The scroll area is connected last, when the content, viewport and scrollbar all exist.
  scroll.content = contentRect;
  scroll.viewport = viewRect;
  scroll.verticalScrollbar = scrollbar;

  // The view goes on the host and not in the window, so hiding the window does not deactivate it.
  auto& view = host.AddComponent<VirtualView>();
  view._tTemplate = *engine::RectOf(TemplateRow(content, desc.rowHeight, desc.rowSpacing));
  // Height and spacing must be the values the template row was built with, or the view's layout
  // would not match the rows it copies.
  view._fHeight = desc.rowHeight;
  view._fSpacing = desc.rowSpacing;
  view._tScrollRect = scroll;
  return view;
}

// `ui` and `controller` are the same object: the Ref is for callbacks that run later and may find
// it gone, the plain reference for filling in its fields while building.
void TopBar(GameObject& window, Ref<FileBrowser_UI> ui, Ref<FileBrowser_Core> core, Ref<FileBrowser_History> history,
            FileBrowser_UI& controller) {
  CaptionedButton(window, "BackButton", "<", {-510.0f, kBarY}, kSmallButton,
                  On<FileBrowser_History>(history, [](FileBrowser_History& h) { h.GoToPrevious(); }));
  CaptionedButton(window, "ForwardButton", ">", {-445.0f, kBarY}, kSmallButton,
                  On<FileBrowser_History>(history, [](FileBrowser_History& h) { h.GoToNext(); }));
  CaptionedButton(window, "UpButton", "Up", {-380.0f, kBarY}, kSmallButton,
                  On<FileBrowser_Core>(core, [](FileBrowser_Core& c) { c.OpenParent(); }));
  CaptionedButton(window, "RefreshButton", "R", {-315.0f, kBarY}, kSmallButton,
                  On<FileBrowser_UI>(ui, [](FileBrowser_UI& w) { w.Refresh(); }));
  engine::InputField& address = Field(window, "AddressBar", {95.0f, kBarY}, {740.0f, 50.0f}, "Folder");
  // Typing a path and pressing Return goes there; the path is only ever looked up as a folder.
  address.onSubmit.AddListener([core](const std::string& typed) {
    // The typed text is passed on unchanged; dealing with a path that is no folder is left to
    // OpenFolder.
    if (FileBrowser_Core* c = core.get()) c->OpenFolder(typed);
  });
  controller._tAdressBar = address;
  CaptionedButton(window, "CloseButton", "X", {510.0f, kBarY}, kSmallButton,
                  On<FileBrowser_UI>(ui, [](FileBrowser_UI& w) { w.HideWindow(""); }));
}

// Builds the left column: the drives button, then one button for each table entry. The table
// carries the button's object name, its caption and the values copied into the component that
// opens the place.
void SpecialFolders(GameObject& window, Ref<FileBrowser_Core> core) {
  struct Place {
    const char* name;
    const char* caption;
    engine::SpecialFolder folder;
    bool appData;
    bool persistent;
  };
  // The last two entries have the same folder value as Home, so only their flag tells them apart
  // from it. No entry sets both flags.
  const Place places[] = {
      {"HomeButton", "Home", engine::SpecialFolder::Home, false, false},
      {"DesktopButton", "Desktop", engine::SpecialFolder::Desktop, false, false},
      {"DocumentsButton", "Documents", engine::SpecialFolder::Documents, false, false},
      {"DownloadsButton", "Downloads", engine::SpecialFolder::Downloads, false, false},
      {"MusicButton", "Music", engine::SpecialFolder::Music, false, false},
      {"PicturesButton", "Pictures", engine::SpecialFolder::Pictures, false, false},
      {"GameDataButton", "Game data", engine::SpecialFolder::Home, false, true},
      {"AssetsButton", "Game assets", engine::SpecialFolder::Home, true, false},
  };
  CaptionedButton(window, "DrivesButton", "Drives", {-440.0f, 215.0f}, {200.0f, 48.0f},
                  On<FileBrowser_Core>(core, [](FileBrowser_Core& c) { c.DisplayDrives(); }));
  // The drives button at 215 is one step of 55 above this. The eight entries run from 160 down to
  // -225, so the last one ends at -249, just above the filter box, whose top is at -265; a ninth
  // would overlap it.
  float y = 160.0f;
  for (const Place& place : places) {
    // The button is made without an action because its action needs the component, which can only
    // be added once the button exists; the listener follows below.
    engine::Button& button = CaptionedButton(window, place.name, place.caption, {-440.0f, y}, {200.0f, 48.0f}, {});
    auto& special = button.gameObject().AddComponent<FileBrowser_SpecialFolderButton>();
    special._eFolder = place.folder;
    special._bToApplicationDataPath = place.appData;
    special._bToApplicationPersistentDataPath = place.persistent;
    button.onClick.AddListener(On<FileBrowser_SpecialFolderButton>(special, [](FileBrowser_SpecialFolderButton& s) { s.Open(); }));
    y -= 55.0f;
  }
}

// Builds the filter list, the file name field and the confirm button from left to right, and gives
// the controller a reference to each widget it needs, including the confirm button's caption.
void BottomBar(GameObject& window, Ref<FileBrowser_UI> ui, FileBrowser_UI& controller) {
  GameObject& filterBox = ui_kit::Box(window, "Filters", {-330.0f, -kBarY}, {280.0f, 50.0f}, kFieldColour);
  auto& filters = filterBox.AddComponent<engine::Dropdown>();
  filters.targetGraphic = filterBox.GetComponent<engine::Image>();
  engine::Text& caption = Label(filterBox, "Label", "", {0.0f, 0.0f}, {260.0f, 50.0f}, 22, engine::TextAnchor::MiddleLeft);
  caption.color = kFieldInk;
  filters.captionText = caption;
  // A new filter lists the folder on show again.
  filters.onValueChanged.AddListener([ui](int) {
    // The callback ignores the new index and has the whole listing redone. While the window is
    // closed there is nothing to list, so a filter change then does not trigger a refresh.
    if (FileBrowser_UI* w = ui.get(); w && w->_bIsOpen) w->Refresh();
  });
  controller._tFiltersList = filters;

  controller._tFileName = Field(window, "FileName", {80.0f, -kBarY}, {500.0f, 50.0f}, "File name");
  engine::Button& confirm = CaptionedButton(window, "OpenButton", "Open", {430.0f, -kBarY}, {180.0f, 50.0f},
                                            On<FileBrowser_UI>(ui, [](FileBrowser_UI& w) { w.Open_UI(); }));
  // CaptionedButton returns only the button, so its caption is looked up among the children; the
  // first Text found is taken, and passing true includes inactive objects.
  controller._tOpenButtonLabel = confirm.gameObject().GetComponentInChildren<engine::Text>(true);
}

// Builds the question shown before an existing file is replaced. Both answers go to the same
// method, with true for replace and false for cancel. It is added to the window last, so it lies
// over the list and both bars.
void OverridePanel(GameObject& window, Ref<FileBrowser_UI> ui, FileBrowser_UI& controller) {
  GameObject& panel = ui_kit::Box(window, "ConfirmOverride", {0.0f, 0.0f}, {560.0f, 220.0f}, {0.12f, 0.1f, 0.1f, 0.98f});
  Label(panel, "Message", "A file of that name exists.\nReplace it?", {0.0f, 40.0f}, {520.0f, 100.0f}, 26);
  CaptionedButton(panel, "ReplaceButton", "Replace", {-120.0f, -60.0f}, {200.0f, 56.0f},
                  On<FileBrowser_UI>(ui, [](FileBrowser_UI& w) { w.ConfirmSave(true); }));
  CaptionedButton(panel, "CancelButton", "Cancel", {120.0f, -60.0f}, {200.0f, 56.0f},
                  On<FileBrowser_UI>(ui, [](FileBrowser_UI& w) { w.ConfirmSave(false); }));
  // Starts hidden; the controller gets the panel itself so that it can show it when needed.
  panel.SetActive(false);
  controller._tConfirmFileOverride = panel;
}

}  // namespace

// Returns the controller, which the caller can use to open the window. The canvas must exist
// already, and the host is stretched over all of it.
FileBrowser_UI& BuildFileBrowserWindow(GameObject& canvas, const FileBrowserWindowDesc& desc) {
  GameObject& host = engine::CreateUiObject("FileBrowser", &canvas);
  RectTransform& hostRect = *engine::RectOf(host);
  hostRect.anchorMin = {0.0f, 0.0f};
  hostRect.anchorMax = {1.0f, 1.0f};
  hostRect.sizeDelta = {0.0f, 0.0f};
  // All three components are added before any widget, since the bars below take references to them
  // for their callbacks.
  auto& controller = host.AddComponent<FileBrowser_UI>();
  auto& core = host.AddComponent<FileBrowser_Core>();
  auto& history = host.AddComponent<FileBrowser_History>();
  const Ref<FileBrowser_UI> ui = controller;

  GameObject& window = ui_kit::Box(host, "Window", {0.0f, 0.0f}, {1180.0f, 680.0f}, kWindowColour);
  // The window, not the host, is registered as the root, so the components keep running while it
  // is hidden.
  controller._tRoot = window;
  TopBar(window, ui, core, history, controller);
  SpecialFolders(window, core);
  controller._tVirtualView = List(window, host, desc);
  BottomBar(window, ui, controller);
  OverridePanel(window, ui, controller);

  // The description's settings are copied into the controller's fields; row height and spacing are
  // not among them, as List has already used them.
  controller._tFilters = desc.filters;
  controller._eToDisplay = desc.toDisplay;
  controller._eFetchMode = desc.fetchMode;
  controller._bOpenWithOneClick = desc.openWithOneClick;
  controller._fDoubleClickDelay = desc.doubleClickDelaySeconds;
  // Hidden last, so the window is still active while its parts are being added; it then stays out
  // of sight until it is opened.
  window.SetActive(false);
  return controller;
}

}  // namespace lintas
