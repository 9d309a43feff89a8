// Back and forward over the folders opened.

#include "browser_fixture.h"

namespace lintas::browser_test {
namespace {

using History = BrowserTest;

TEST_F(History, BackTwiceThenANewFolderDropsTheForwardEntries) {
  Load();
  const std::string a = Dir("A"), b = Dir("B"), c = Dir("C"), d = Dir("D");
  core_->OpenFolder(a);
  core_->OpenFolder(b);
  core_->OpenFolder(c);
  history_->GoToPrevious();
  history_->GoToPrevious();
  EXPECT_EQ(ui_->_tCurrentFolder, a);
  EXPECT_EQ(history_->_tHistory, (std::vector<std::string>{a, b, c}));
  // The pointer is at 0 after two steps back, so opening D cuts off B and C and puts D at index 1.
  core_->OpenFolder(d);
  EXPECT_EQ(history_->_tHistory, (std::vector<std::string>{a, d}));
  // D is the last entry, so going forward stays there. Of the two steps back below, the second
  // likewise stops at index 0.
  history_->GoToNext();
  EXPECT_EQ(ui_->_tCurrentFolder, d);
  EXPECT_EQ(history_->_iCurrentPointer, 1);
  history_->GoToPrevious();
  history_->GoToPrevious();
  EXPECT_EQ(ui_->_tCurrentFolder, a);
  EXPECT_EQ(history_->_iCurrentPointer, 0);
}

TEST_F(History, EmptyOrSingleHistoryGoesNowhere) {
  Load();
  const std::string a = Dir("A");
  for (int entries : {0, 1}) {
    history_->_tHistory.clear();
    history_->_iCurrentPointer = 0;
    if (entries == 1) core_->OpenFolder(a);
    const auto before = history_->_tHistory;
    history_->GoToPrevious();
    history_->GoToNext();
    history_->GoTo(5);
    EXPECT_EQ(history_->_tHistory, before) << entries;
    EXPECT_EQ(history_->_iCurrentPointer, 0) << entries;
    // Had the flag stayed set after a move that went nowhere, the next real opening would be left
    // out of the history.
    EXPECT_FALSE(history_->_bIgnoreHistory) << entries;
  }
}

TEST_F(History, TheDriveListRecordsTheFolderItLeaves) {
  Load();
  const std::string a = Dir("A");
  core_->OpenFolder(a);
  core_->DisplayDrives();
  core_->OpenFolder(a);
  // The three entries are the first opening, the folder left for the drives, and the second
  // opening. Repeats are not merged, and a refresh adds one more.
  EXPECT_EQ(history_->_tHistory, (std::vector<std::string>{a, a, a}));
  ui_->Refresh();
  EXPECT_EQ(history_->_tHistory.size(), 4u);
}

// With three entries, -10 becomes 0 and 10 becomes 2. Moving through the history adds nothing to
// it.
TEST_F(History, GoToClampsItsIndex) {
  Load();
  const std::string a = Dir("A"), b = Dir("B"), c = Dir("C");
  for (const auto& f : {a, b, c}) core_->OpenFolder(f);
  history_->GoTo(-10);
  EXPECT_EQ(ui_->_tCurrentFolder, a);
  history_->GoTo(10);
  EXPECT_EQ(ui_->_tCurrentFolder, c);
  EXPECT_EQ(history_->_tHistory.size(), 3u);
}

// Going back to a folder that has gone opens nothing; the opening after it is still recorded.
TEST_F(History, AVanishedEntryDoesNotSwallowTheNextOpening) {
  Load();
  const std::string a = Dir("A"), b = Dir("B"), c = Dir("C");
  for (const auto& f : {a, b, c}) core_->OpenFolder(f);
  std::filesystem::remove(b);
  history_->GoToPrevious();
  EXPECT_EQ(ui_->_tCurrentFolder, c);
  // The pointer moves to B even though the window still shows C, so the next opening is recorded
  // after B and replaces C.
  EXPECT_EQ(history_->_iCurrentPointer, 1);
  EXPECT_FALSE(history_->_bIgnoreHistory);
  core_->OpenFolder(a);
  EXPECT_EQ(history_->_tHistory, (std::vector<std::string>{a, b, a}));
}

}  // namespace
}  // namespace lintas::browser_test
