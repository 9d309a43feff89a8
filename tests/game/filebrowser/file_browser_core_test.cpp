// The folder model on a real folder tree: what OpenFolder takes, going up, filters, display
// modes, the data event, and folders that cannot be read or vanish.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "browser_fixture.h"
#include "game/filebrowser/file_browser_special_folder_button.h"
#include "support/log_capture.h"

namespace lintas::browser_test {
namespace {

using Core = BrowserTest;

TEST_F(Core, RootAndEmptyPathsShowTheDrives) {
  Load();
  const std::string folder = Dir("a");
  for (const char* path : {"Root", "  Root  ", "", "   ", "\tRoot\n"}) {
    // Going into a real folder first makes each path do the work itself. Without this step, a path
    // that was ignored would still pass on the drive list left by the round before.
    core_->OpenFolder(folder);
    core_->OpenFolder(path);
    EXPECT_EQ(ui_->_tCurrentFolder, "Root") << '"' << path << '"';
    // The two entries are the drives the fixture sets up: the file system root and the temporary
    // tree.
    ASSERT_EQ(ui_->_tContent.size(), 2u) << '"' << path << '"';
    EXPECT_EQ(ui_->_tContent[0], ButtonData(ButtonType::Drive, "/", "/"));
    EXPECT_EQ(ui_->_tContent[1]._sPath, tree_.Path().string());
  }
}

// Root is matched with its exact case, so root and ROOT are taken as ordinary paths that do not
// exist. A path to a file is refused as well, and so is a bare folder name that is not a full
// path. A refusal must leave the current folder, the list and the history alone.
TEST_F(Core, PathsThatNameNoFolderChangeNothing) {
  Load();
  const std::string folder = Dir("shown");
  File("shown/x.png");
  const std::string file = File("plain.png");
  core_->OpenFolder(folder);
  const auto before = ui_->_tContent;
  const auto historyBefore = history_->_tHistory;
  for (const std::string& path : {std::string("root"), std::string("ROOT"), (tree_ / "missing").string(), file,
                                  std::string("shown")}) {
    core_->OpenFolder(path);
    EXPECT_EQ(ui_->_tCurrentFolder, folder) << path;
    EXPECT_EQ(ui_->_tContent, before) << path;
    EXPECT_EQ(history_->_tHistory, historyBefore) << path;
  }
}

TEST_F(Core, OpenParentGoesUpThenToTheDrives) {
  Load();
  const std::string inner = Dir("a/b");
  // The trailing slash must not count as a level of its own: the parent of a/b/ has to be a, not
  // a/b.
  core_->OpenFolder(inner + "/");
  core_->OpenParent();
  EXPECT_EQ(ui_->_tCurrentFolder, (tree_ / "a").string());
  // The file system root has no folder above it, so going up from there leads to the drive list,
  // and going up from the drive list stays put.
  core_->OpenFolder("/");
  core_->OpenParent();
  EXPECT_EQ(ui_->_tCurrentFolder, "Root");
  const auto drives = ui_->_tContent;
  core_->OpenParent();
  EXPECT_EQ(ui_->_tCurrentFolder, "Root");
  EXPECT_EQ(ui_->_tContent, drives);
}

TEST_F(Core, FoldersComeFirstAndFiltersIgnoreCase) {
  desc_.filters = {{"Pictures", {".png", ".jpg"}}, {"All", {}}};
  Load();
  const std::string folder = Dir("pics");
  Dir("pics/sub");
  // The names probe how an extension is found. In d.png.txt only the last part counts, so it is
  // left out, and b.jpeg is not .jpg. The file named just .png is accepted, although
  // std::filesystem would say that it has no extension.
  for (const char* name : {"A.PNG", "b.jpeg", "c.Jpg", "noext", "dot.", ".png", "d.png.txt"}) File(std::string("pics/") + name);
  core_->OpenFolder(folder);
  ASSERT_FALSE(ui_->_tContent.empty());
  EXPECT_EQ(ui_->_tContent[0], ButtonData(ButtonType::Folder, folder + "/sub", "sub"));
  auto labels = Labels();
  // A directory is read in no fixed order, so the files are sorted before comparing. The first
  // label stays out of the sort because the folder must already be in front.
  std::sort(labels.begin() + 1, labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"sub", ".png", "A.PNG", "c.Jpg"}));

  ui_->_tFiltersList->SetValue(1);
  ui_->Refresh();
  // A filter without extensions lets everything through: the seven files and the one folder.
  EXPECT_EQ(ui_->_tContent.size(), 8u);
}

TEST_F(Core, DisplayModesAndTheDataEvent) {
  Load();
  const std::string folder = Dir("mixed");
  Dir("mixed/sub");
  File("mixed/one.png");
  std::vector<bool> raised;
  // The argument tells the halves apart: true once the folders are read, false once the files are.
  // A half that the display mode leaves out raises no event, and the drive list raises none at
  // all.
  core_->_tOnDirectoryDataRetrieve.AddListener([&](bool folders) { raised.push_back(folders); });
  struct Case {
    ToDisplay display;
    std::vector<bool> events;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {ToDisplay::Both, {true, false}, {"sub", "one.png"}},
      {ToDisplay::Folder, {true}, {"sub"}},
      {ToDisplay::File, {false}, {"one.png"}},
  };
  for (const Case& c : cases) {
    raised.clear();
    ui_->_eToDisplay = c.display;
    core_->OpenFolder(folder);
    EXPECT_EQ(raised, c.events) << static_cast<int>(c.display);
    EXPECT_EQ(Labels(), c.labels) << static_cast<int>(c.display);
  }
  raised.clear();
  core_->DisplayDrives();
  EXPECT_TRUE(raised.empty());
}

// The event comes after a half has been read into _tCurrentData and before it is added to the
// window's list, so whatever a listener does to that vector is what gets shown. Moving the event
// to either side of that point would break such sorting.
TEST_F(Core, ADataListenerReordersItsHalf) {
  Load();
  const std::string folder = Dir("order");
  for (const char* name : {"a", "b", "c"}) Dir(std::string("order/") + name);
  core_->OpenFolder(folder);
  // The order on disk is not known beforehand, so the first listing serves as the reference and
  // the second must be its mirror image.
  std::vector<std::string> listed = Labels();
  core_->_tOnDirectoryDataRetrieve.AddListener([this](bool folders) {
    if (folders) std::reverse(core_->_tCurrentData.begin(), core_->_tCurrentData.end());
  });
  core_->OpenFolder(folder);
  std::reverse(listed.begin(), listed.end());
  EXPECT_EQ(Labels(), listed);
}

// For a folder, the current folder is already the new one when the start event is raised. For the
// drive list it is still the folder being left, and only the opened event sees Root. The history
// depends on this difference when it records an entry.
TEST_F(Core, EventsComeInOrderAndStartOpenSeesTheFolderBeingLeftForDrives) {
  Load();
  const std::string folder = Dir("events");
  std::vector<std::string> seen;
  core_->_tOnFolderStartOpen.AddListener([&] { seen.push_back("start " + ui_->_tCurrentFolder); });
  core_->_tOnDirectoryDataRetrieve.AddListener([&](bool f) { seen.push_back(f ? "folders" : "files"); });
  core_->_tOnFolderOpened.AddListener([&] { seen.push_back("opened " + ui_->_tCurrentFolder); });
  core_->OpenFolder(folder);
  core_->DisplayDrives();
  EXPECT_EQ(seen, (std::vector<std::string>{"start " + folder, "folders", "files", "opened " + folder,
                                            "start " + folder, "opened Root"}));
}

TEST_F(Core, NamesAreListedAsTheyStand) {
  Load();
  const std::string folder = Dir("names");
  // At 254 bytes this is just under the 255 that common Linux file systems allow for one name.
  const std::string longName = std::string(250, 'n') + ".png";
  const std::vector<std::string> names{"with space.png", "gambar ñandú ✓.png", ".hidden.png", longName};
  for (const std::string& name : names) File("names/" + name);
  core_->OpenFolder(folder);
  auto labels = Labels();
  std::sort(labels.begin(), labels.end());
  auto expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(labels, expected);
  for (const ButtonData& d : ui_->_tContent) EXPECT_EQ(d._sPath, folder + "/" + d._sLabel);
}

TEST_F(Core, LinksAreListedAsWhatTheyPointTo) {
  // Neither link has an extension, so a filter that accepts everything is needed for the broken
  // one to be listed as a file.
  desc_.filters = {{"All", {}}};
  Load();
  const std::string folder = Dir("links");
  const std::string target = Dir("target");
  std::filesystem::create_directory_symlink(target, tree_ / "links/to-folder");
  std::filesystem::create_symlink(tree_ / "nowhere", tree_ / "links/broken");
  core_->OpenFolder(folder);
  ASSERT_EQ(ui_->_tContent.size(), 2u);
  EXPECT_EQ(ui_->_tContent[0], ButtonData(ButtonType::Folder, folder + "/to-folder", "to-folder"));
  // A broken link leads to no folder, so it falls among the files instead of being dropped or
  // ending the listing.
  EXPECT_EQ(ui_->_tContent[1], ButtonData(ButtonType::File, folder + "/broken", "broken"));
}

// The folder exists, so the opening gets under way: the current folder, address bar and history
// are set and the old list is cleared before the read fails. Only the steps after the read are
// missing, the opened event among them.
TEST_F(Core, AFolderThatCannotBeReadEndsItsOpeningAtTheRead) {
  // Permission bits do not stop root from reading, so the failure could not be brought about.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  Load();
  const std::string locked = Dir("locked");
  File("locked/x.png");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  int opened = 0;
  core_->_tOnFolderOpened.AddListener([&] { ++opened; });
  test_support::LogCapture log;
  core_->OpenFolder(locked);
  // The permissions come back before any check, so the temporary tree can be removed whatever the
  // checks say.
  chmod(locked.c_str(), 0755);
  EXPECT_TRUE(ui_->_tContent.empty());
  EXPECT_EQ(ui_->_tCurrentFolder, locked);
  EXPECT_EQ(ui_->_tAdressBar->text(), locked);
  EXPECT_EQ(history_->_tHistory.back(), locked);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(log.Contains("cannot list '" + locked + "'")) << (log.Empty() ? "" : log.Messages().back());
}

// Unlike a folder that cannot be read, a missing one is turned away before anything changes, so
// the old entries stay on screen.
TEST_F(Core, RefreshingAVanishedFolderLeavesTheList) {
  Load();
  const std::string folder = Dir("going");
  File("going/x.png");
  core_->OpenFolder(folder);
  const auto shown = ui_->_tContent;
  std::filesystem::remove_all(folder);
  ui_->Refresh();
  EXPECT_EQ(ui_->_tContent, shown);
  EXPECT_EQ(ui_->_tCurrentFolder, folder);
}

TEST_F(Core, SpecialFolderButtonsOpenTheirFolders) {
  Load();
  const std::string pictures = Dir("Gambar");
  // The platform was given a pointer to folders_, so changes made after loading are seen when a
  // button opens its folder.
  folders_.userFolders = engine::UserFolders::Parse("XDG_PICTURES_DIR=\"" + pictures + "\"\n", tree_.Path(), "test");
  folders_.applicationData = Dir("assets");
  struct Case {
    bool appData;
    bool persistent;
    engine::SpecialFolder folder;
    std::string expected;
  };
  // The cases fix the order of precedence: the application data path wins over the persistent data
  // path, and the special folder counts only when both flags are off.
  const Case cases[] = {
      {false, false, engine::SpecialFolder::Pictures, pictures},
      {true, true, engine::SpecialFolder::Pictures, (tree_ / "assets").string()},
      {false, true, engine::SpecialFolder::Pictures, tree_.Path().string()},
  };
  auto& button = engine::CreateGameObject("Special").AddComponent<FileBrowser_SpecialFolderButton>();
  for (const Case& c : cases) {
    button._bToApplicationDataPath = c.appData;
    button._bToApplicationPersistentDataPath = c.persistent;
    button._eFolder = c.folder;
    // Back to the drives before each case, so that Open has to bring the change about itself.
    core_->DisplayDrives();
    button.Open();
    EXPECT_EQ(ui_->_tCurrentFolder, c.expected);
  }
}

}  // namespace
}  // namespace lintas::browser_test
