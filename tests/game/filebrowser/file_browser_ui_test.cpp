// The window: its controls per mode, the click rule and its timing, saving, and the loss of
// the selection.

#include "browser_fixture.h"
#include "support/log_capture.h"

namespace lintas::browser_test {
namespace {

using Window = BrowserTest;

TEST_F(Window, EachModeShowsItsControls) {
  Load();
  const std::string folder = Dir("f");
  struct Case {
    FetchMode mode;
    bool filters;
    bool name;
    const char* label;
  };
  // The filter list shows only when picking a file, and the name field only when saving.
  const Case cases[] = {
      {FetchMode::SaveFile, false, true, "Save"},
      {FetchMode::SelectFolder, false, false, "Select"},
      {FetchMode::SelectFile, true, false, "Open"},
  };
  for (const Case& c : cases) {
    // Leaves a result behind, so the empty one checked below proves that showing the window clears
    // it.
    ui_->HideWindow("earlier");
    ui_->ShowWindow(folder, ToDisplay::Both, c.mode, "");
    EXPECT_TRUE(ui_->_bIsOpen);
    EXPECT_TRUE(ui_->_tRoot->activeSelf());
    EXPECT_EQ(ui_->_sResult, "");
    EXPECT_EQ(ui_->_tFiltersList->gameObject().activeSelf(), c.filters) << c.label;
    EXPECT_EQ(ui_->_tFileName->gameObject().activeSelf(), c.name) << c.label;
    EXPECT_EQ(ui_->_tOpenButtonLabel->text, c.label);
  }
}

// A form that is not given a mode keeps the one from the call before. The steps build on each
// other: Folder from the first call outlives two more, and SelectFile from the third is still
// there after the last.
TEST_F(Window, ShorterShowWindowFormsKeepTheModes) {
  Load();
  const std::string folder = Dir("f");
  ui_->ShowWindow(folder, ToDisplay::Folder, FetchMode::SaveFile, ".png");
  ui_->ShowWindow(folder, ".jpg");
  EXPECT_EQ(ui_->_eToDisplay, ToDisplay::Folder);
  EXPECT_EQ(ui_->_eFetchMode, FetchMode::SaveFile);
  EXPECT_EQ(ui_->_sDefaultExtension, ".jpg");
  ui_->ShowWindow(folder, FetchMode::SelectFile, "");
  EXPECT_EQ(ui_->_eToDisplay, ToDisplay::Folder);
  ui_->ShowWindow(folder, ToDisplay::File, "");
  EXPECT_EQ(ui_->_eFetchMode, FetchMode::SelectFile);
}

TEST_F(Window, HiddenFiltersStillApply) {
  Load();
  const std::string folder = Dir("f");
  File("f/a.png");
  File("f/b.txt");
  // Saving hides the filter list, but its choice still decides what is listed: entry 1 lets both
  // files through, entry 0 only the picture.
  ui_->_tFiltersList->SetValue(1);
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SaveFile, "");
  EXPECT_EQ(ui_->_tContent.size(), 2u);
  ui_->_tFiltersList->SetValue(0);
  ui_->Refresh();
  EXPECT_EQ(Labels(), std::vector<std::string>{"a.png"});
}

// Two clicks on one row open it when at most the delay lies between them.
TEST_F(Window, DoubleClickTiming) {
  // Frames last 0.25 seconds, so two of them make exactly 0.5, which still counts as a double
  // click, while three make 0.75 and do not.
  desc_.doubleClickDelaySeconds = 0.5f;
  Load();
  const std::string outer = Dir("outer");
  const std::string inner = Dir("outer/inner");
  struct Case {
    int framesBetween;  // of 0.25 s
    bool opens;
  };
  for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
    // Each case starts again from the outer folder, since a fast pair leaves the window in the
    // inner one.
    ui_->ShowWindow(outer, ToDisplay::Both, FetchMode::SelectFile, "");
    Click(0);
    ASSERT_TRUE(ui_->_tCurrentlySelected) << c.framesBetween;
    for (int i = 0; i < c.framesBetween; ++i) Frame();
    Click(0);
    EXPECT_EQ(ui_->_tCurrentFolder, c.opens ? inner : outer) << c.framesBetween;
  }
  // After a slow pair, a third click in time opens.
  Frame();
  // The late click of the last case was not thrown away: it began a new pair, which this one
  // completes 0.25 seconds later.
  Click(0);
  EXPECT_EQ(ui_->_tCurrentFolder, inner);
}

// Two fast clicks count as a double click only on the same row; on different rows the second just
// selects.
TEST_F(Window, AClickOnAnotherRowMovesTheSelection) {
  Load();
  const std::string folder = Dir("f");
  Dir("f/a");
  Dir("f/b");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFile, "");
  Click(0);
  Click(1);
  EXPECT_EQ(ui_->_tCurrentFolder, folder);
  EXPECT_EQ(ui_->_tCurrentlySelected.get(), Row(1));
  EXPECT_EQ(ui_->_tLastSelected.get(), Row(1));
}

TEST_F(Window, OneClickOpensAtOnce) {
  desc_.openWithOneClick = true;
  Load();
  const std::string folder = Dir("f");
  const std::string inner = Dir("f/inner");
  const std::string file = File("f/inner/pic.png");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFile, "");
  Click(0);
  EXPECT_EQ(ui_->_tCurrentFolder, inner);
  EXPECT_EQ(history_->_tHistory.back(), inner);
  const auto entries = history_->_tHistory.size();
  // Ten seconds is far beyond any double click, so the file below can only have been taken by a
  // single one.
  Frame(10.0f);
  Click(0);
  EXPECT_FALSE(ui_->_bIsOpen);
  EXPECT_EQ(ui_->_sResult, file);
  // Choosing a file closes the window with its path and opens no folder, so the history does not
  // grow.
  EXPECT_EQ(history_->_tHistory.size(), entries);
}

TEST_F(Window, SelectFolderReturnsFoldersByTheConfirmButtonOnly) {
  Load();
  const std::string folder = Dir("f");
  const std::string inner = Dir("f/inner");
  File("f/pic.png");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFolder, "");
  // Folders are listed first, so row 1 is the picture. In this mode neither a double click nor the
  // confirm button accepts a file.
  Click(1);
  Click(1);
  EXPECT_TRUE(ui_->_bIsOpen);
  ui_->Open_UI();
  EXPECT_TRUE(ui_->_bIsOpen);
  Click(0);
  // Here the confirm button returns the selected folder as the result; when picking a file, the
  // same button would open that folder instead.
  ui_->Open_UI();
  EXPECT_FALSE(ui_->_bIsOpen);
  EXPECT_EQ(ui_->_sResult, inner);
}

TEST_F(Window, TheConfirmButtonBySelection) {
  Load();
  const std::string folder = Dir("f");
  const std::string inner = Dir("f/inner");
  const std::string file = File("f/pic.png");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFile, "");
  // With nothing selected the confirm button does nothing, and the window stays open.
  ui_->Open_UI();
  EXPECT_TRUE(ui_->_bIsOpen);
  Click(0);
  ui_->Open_UI();
  EXPECT_EQ(ui_->_tCurrentFolder, inner);
  // The confirm button has just gone into the inner folder, so the picture must be brought back
  // into the list before it can be clicked.
  core_->OpenFolder(folder);
  Click(1);
  ui_->Open_UI();
  EXPECT_FALSE(ui_->_bIsOpen);
  EXPECT_EQ(ui_->_sResult, file);
}

TEST_F(Window, SavedNamesGetTheDefaultExtension) {
  Load();
  const std::string folder = Dir("f");
  struct Case {
    const char* typed;
    const char* extension;
    const char* saved;
  };
  // Spaces round the name are trimmed. A different extension is replaced by the default, one that
  // differs only in case is kept as typed, and an empty default changes nothing. A default given
  // without its dot is matched as if it had one.
  const Case cases[] = {
      {"photo", ".png", "photo.png"},      {"photo.jpg", ".png", "photo.png"}, {"photo.PNG", ".png", "photo.PNG"},
      {"  spaced  ", ".png", "spaced.png"}, {"photo.jpg", "", "photo.jpg"},    {"photo.PNG", "png", "photo.PNG"},
  };
  for (const Case& c : cases) {
    ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SaveFile, c.extension);
    ui_->SaveFile(c.typed);
    // Two cases give photo.png and neither meets a question about overwriting, so the window only
    // returns the path and creates no file.
    EXPECT_FALSE(ui_->_bIsOpen) << c.typed;
    EXPECT_EQ(ui_->_sResult, folder + "/" + c.saved) << c.typed;
  }
}

TEST_F(Window, ATakenNameAsksFirst) {
  Load();
  const std::string folder = Dir("f");
  const std::string taken = File("f/photo.png");
  // Refusing comes first: it closes just the question, leaving the window open and the result
  // empty, so the name can be changed. Agreeing then returns the existing path.
  for (bool confirm : {false, true}) {
    ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SaveFile, ".png");
    // Typed without an extension, so the clash is found only after .png has been added.
    ui_->_tFileName->SetText("photo");
    ui_->Open_UI();
    EXPECT_TRUE(ui_->_bIsOpen);
    EXPECT_TRUE(ui_->_tConfirmFileOverride->activeSelf());
    ui_->ConfirmSave(confirm);
    EXPECT_FALSE(ui_->_tConfirmFileOverride->activeSelf());
    EXPECT_EQ(ui_->_bIsOpen, !confirm);
    EXPECT_EQ(ui_->_sResult, confirm ? taken : "");
  }
}

TEST_F(Window, SavingOverASelectedFileUsesItsName) {
  Load();
  const std::string folder = Dir("f");
  const std::string taken = File("f/old.png");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SaveFile, ".png");
  Click(0);
  // The second click takes the file's name into the name field and goes straight on to the
  // question, as the name is taken by definition.
  Click(0);
  EXPECT_EQ(ui_->_tFileName->text(), "old.png");
  EXPECT_TRUE(ui_->_tConfirmFileOverride->activeSelf());
  ui_->ConfirmSave(true);
  EXPECT_EQ(ui_->_sResult, taken);
}

TEST_F(Window, SavesThatNameNoFileAreRefused) {
  Load();
  const std::string folder = Dir("f");
  Dir("f/album.png");
  struct Case {
    std::string folder;
    const char* typed;
    const char* logged;
  };
  // The name album becomes album.png, which is a folder here, so there is no file to overwrite and
  // no question to ask. The drive list is refused because it is no folder to save into.
  const Case cases[] = {
      {folder, "", "needs a file name"},
      {folder, "album", "a folder of that name exists"},
      {"Root", "photo", "showing the drive list"},
  };
  for (const Case& c : cases) {
    ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SaveFile, ".png");
    ui_->_tFileName->SetText("");
    if (c.folder == "Root") core_->DisplayDrives();
    // A new capture for each case, so a message from an earlier one cannot satisfy the check.
    test_support::LogCapture log;
    ui_->SaveFile(c.typed);
    EXPECT_TRUE(ui_->_bIsOpen) << c.typed;
    EXPECT_FALSE(ui_->_tConfirmFileOverride->activeSelf()) << c.typed;
    EXPECT_TRUE(log.Contains(c.logged)) << c.typed;
  }
}

TEST_F(Window, TappingOutsideTheRowsDropsOnlyTheCurrentSelection) {
  Load();
  const std::string folder = Dir("f");
  Dir("f/a");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFile, "");
  Click(0);
  Frame();
  ASSERT_TRUE(ui_->_tCurrentlySelected);
  engine::EventSystem::current()->PointerClick(2.0f, 2.0f);  // the screen's corner, outside the window
  Frame();
  EXPECT_FALSE(ui_->_tCurrentlySelected);
  // _tLastSelected still points at the row, so the two fields may differ and code must not take
  // one for the other.
  EXPECT_EQ(ui_->_tLastSelected.get(), Row(0));
}

TEST_F(Window, ClosingClearsTheListAndLogsTheResult) {
  Load();
  const std::string folder = Dir("f");
  File("f/a.png");
  ui_->ShowWindow(folder, ToDisplay::Both, FetchMode::SelectFile, "");
  // A selection and a click time have to exist before closing, or the checks that both are cleared
  // would prove nothing.
  Click(0);
  test_support::LogCapture log;
  ui_->HideWindow("chosen");
  EXPECT_EQ(ui_->_sResult, "chosen");
  EXPECT_FALSE(ui_->_tRoot->activeSelf());
  EXPECT_TRUE(ui_->_tContent.empty());
  EXPECT_TRUE(ui_->_tVirtualView->_tView.empty());
  EXPECT_FALSE(ui_->_tCurrentlySelected);
  EXPECT_EQ(ui_->_fDoubleClickTime, 0.0f);
  EXPECT_TRUE(log.Contains("chosen"));
}

// SetData replaces the list, while both forms of AddData append to it. The entries go straight to
// the window without a look at the disk, so their paths need not exist.
TEST_F(Window, ContentOperationsRebuildTheList) {
  Load();
  ui_->SetData({{ButtonType::File, "/x/a", "a"}});
  ui_->AddData(ButtonData(ButtonType::File, "/x/b", "b"));
  ui_->AddData(std::vector<ButtonData>{{ButtonType::Folder, "/x/c", "c"}, {ButtonType::Drive, "/", "/"}});
  EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "c", "/"}));
  EXPECT_EQ(ui_->_tVirtualView->_iTotalLength, 4);
  // The rows must follow the new data too: each takes its type and label from the entry at its
  // index.
  ASSERT_NE(Row(3), nullptr);
  EXPECT_EQ(Row(3)->_eType, ButtonType::Drive);
  EXPECT_EQ(Row(2)->labelText(), "c");
}

}  // namespace
}  // namespace lintas::browser_test
