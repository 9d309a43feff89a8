// Files that are not valid stores, files and folders that cannot be used, and writes that fail
// while the game runs: the store goes on, keeps every byte it did not write, and says so once.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::LogCapture;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// Closing also rolls back a transaction that is still open, which the lock cases below rely on.
// unique_ptr doesn't call this for a null connection, so an empty Connection is fine.
struct CloseConnection {
  void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Goes round PrefsStore, to prepare or lock a file as another program would. SQLite creates the
// file on the first write if it doesn't exist.
Connection OpenDirectly(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  return Connection(connection);
}

// Runs one or more statements separated by semicolons and closes the connection before returning.
// A failed ASSERT only leaves this function, so a caller that must stop has to check
// HasFatalFailure itself.
void Execute(const std::filesystem::path& file, const char* sql) {
  const Connection connection = OpenDirectly(file);
  ASSERT_EQ(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection.get());
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Appends to the file name itself, where operator/ would add a path component: "prefs.db" and
// "-wal" give "prefs.db-wal".
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// The moved-aside files themselves, leaving out the SQLite companions that moved with them.
std::vector<std::filesystem::path> MovedAside(const TempFolder& folder) {
  std::vector<std::filesystem::path> asides;
  for (const std::filesystem::path& entry : folder.EntriesContaining(".corrupt-")) {
    const std::string name = entry.filename().string();
    if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) {
      asides.push_back(entry);
    }
  }
  return asides;
}

// The temporary store is destroyed at the end of the statement, so the file is closed before a
// case alters it.
void MakeStoreWithCurrency(const std::filesystem::path& file) {
  PrefsStore::Open(file)->SetInt("Currency", 1000000);
}

struct NotAStoreCase {
  std::string name;
  std::function<void(const std::filesystem::path&)> make;
};

// Apart from the garbage bytes, each case holds a "Currency" entry. Had the store accepted or
// salvaged the old content, the key could show up again, which the test rules out with HasKey.
std::vector<NotAStoreCase> NotAStoreCases() {
  return {
      {"garbage bytes", [](const auto& file) { WriteBytes(file, RandomBytes(64 * 1024, 7)); }},
      {"another program's database",
       [](const auto& file) {
         Execute(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                       "INSERT INTO scores VALUES ('Currency', 1000000);");
       }},
      {"our table shape without our stamp",
       [](const auto& file) {
         // The row itself would be a valid int, so a matching table is not enough for the file to
         // be taken as a store.
         Execute(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                       "value) WITHOUT ROWID; INSERT INTO prefs VALUES ('Currency', 'int', 5);");
       }},
      {"our store with another program's table added",
       [](const auto& file) {
         MakeStoreWithCurrency(file);
         Execute(file, "CREATE TABLE extra (x)");
       }},
      {"a row whose value does not match its type",
       [](const auto& file) {
         MakeStoreWithCurrency(file);
         // Text under the type "int". One such row condemns the whole file, although "Currency"
         // beside it is good.
         Execute(file, "INSERT INTO prefs VALUES ('Tiket', 'int', 'lots')");
       }},
      {"an int row beyond 32 bits",
       [](const auto& file) {
         MakeStoreWithCurrency(file);
         // 4294967296 is 2^32. Cut to 32 bits it would read as a harmless 0, so the range has to
         // be checked before narrowing.
         Execute(file, "INSERT INTO prefs VALUES ('Tiket', 'int', 4294967296)");
       }},
      {"a damaged page",
       [](const auto& file) {
         {
           // The inner scope closes the store before the file's bytes are read and changed. 300
           // values of 300 characters make about 90,000 bytes, well past the three blocks needed
           // below.
           auto store = PrefsStore::Open(file);
           store->SetInt("Currency", 1000000);
           for (int i = 0; i < 300; ++i) {
             store->SetString("Key" + std::to_string(i), std::string(300, 'p'));
           }
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Overwrites bytes 8192 to 12287, the third block of 4096. The start of the file stays
         // intact, so it still looks like an SQLite database and the damage lies deeper in.
         bytes.replace(2 * 4096, 4096, RandomBytes(4096, 11));
         WriteBytes(file, bytes);
       }},
  };
}

TEST(PrefsRecoveryTest, AFileThatIsNotAStoreIsMovedAsideWholeAndAFreshStoreStarts) {
  for (const NotAStoreCase& item : NotAStoreCases()) {
    SCOPED_TRACE(item.name);
    TempFolder folder;
    const auto file = folder / "prefs.db";
    item.make(file);
    // A failed ASSERT inside `make` returns only from there; without this check the test would go
    // on with a half-made file.
    if (::testing::Test::HasFatalFailure()) return;
    const std::string original = ReadBytes(file);

    // Starts after the file is made, so messages from preparing it aren't counted.
    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Currency"));

    const std::vector<std::filesystem::path> asides = MovedAside(folder);
    ASSERT_EQ(asides.size(), 1u);
    const std::filesystem::path& aside = asides.front();
    // The whole name must match, so a counter such as "-2" after the time would fail. The store
    // uses the current time here, so only the form of the stamp can be checked.
    EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                 std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
        << aside;
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_EQ(log.CountContaining(aside.string()), 1) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(log.CountContaining(file.string() + " is not a valid store"), 1);

    // The fresh store must itself be valid: it is written, closed and reopened, and the count of
    // moved files stays at one.
    store->SetInt("Currency", 10000);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("Currency"), 10000);
    EXPECT_EQ(MovedAside(folder).size(), 1u);
  }
}

// A journal left beside a damaged file belongs to it: it moves along, and is never replayed
// into the fresh store.
TEST(PrefsRecoveryTest, CompanionFilesMoveWithTheFileAside) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  const std::string mainBytes = RandomBytes(8192, 1);
  // A different seed and size from the main file, so swapped or mixed contents would show.
  const std::string walBytes = RandomBytes(4096, 2);
  WriteBytes(file, mainBytes);
  WriteBytes(WithSuffix(file, "-wal"), walBytes);

  auto store = PrefsStore::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  const auto asides = MovedAside(folder);
  ASSERT_EQ(asides.size(), 1u);
  const std::filesystem::path& aside = asides.front();
  EXPECT_EQ(ReadBytes(aside), mainBytes);
  EXPECT_EQ(ReadBytes(WithSuffix(aside, "-wal")), walBytes);
  store->SetInt("Currency", 1);
  // Opened while `store` is still open: the value must already be in the file, without waiting for
  // a close.
  EXPECT_EQ(PrefsStore::Open(file)->GetInt("Currency"), 1);
}

struct LeftInPlaceCase {
  std::string name;
  // Returns a connection to hold open while the store opens, when the case needs one.
  std::function<Connection(const std::filesystem::path&)> make;
};

// Each case makes something at the store's path that Open can't use but must not move or change.
std::vector<LeftInPlaceCase> LeftInPlaceCases() {
  return {
      {"a folder where the file should be",
       [](const auto& file) {
         // Creating "inside" makes prefs.db itself a folder, and one that isn't empty.
         std::filesystem::create_directories(file / "inside");
         return Connection();
       }},
      {"a store another program holds locked",
       [](const auto& file) {
         MakeStoreWithCurrency(file);
         Connection holder = OpenDirectly(file);
         // The transaction is left open on purpose, and the returned connection keeps the lock for
         // as long as the test holds it. The 'Lock' row is never committed, so the file must still
         // match its original bytes once the holder is gone.
         sqlite3_exec(holder.get(),
                      "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                      "INSERT INTO prefs VALUES ('Lock', 'int', 1); ",
                      nullptr, nullptr, nullptr);
         return holder;
       }},
      {"a store written by a newer version",
       [](const auto& file) {
         MakeStoreWithCurrency(file);
         // Everything else in the file is valid; the higher version number alone must keep the
         // store from using it.
         Execute(file, "PRAGMA user_version=2");
         return Connection();
       }},
  };
}

// These files may be good stores we cannot use right now: they stay exactly as they were.
TEST(PrefsRecoveryTest, AFileThatCannotBeUsedIsLeftInPlaceAndTheStoreWorksInMemory) {
  for (const LeftInPlaceCase& item : LeftInPlaceCases()) {
    SCOPED_TRACE(item.name);
    TempFolder folder;
    const auto file = folder / "prefs.db";
    Connection holder = item.make(file);
    // A folder has no bytes to compare, so for that case only its existence is checked at the end.
    const bool isFile = std::filesystem::is_regular_file(file);
    const std::string original = isFile ? ReadBytes(file) : std::string();

    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("Currency", 5);
    EXPECT_EQ(store->GetInt("Currency"), 5);
    EXPECT_EQ(log.CountContaining(file.string()), 1) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(log.CountContaining("in memory only"), 1);

    // The store closes first, then the holder lets go of its lock, and only then are the files
    // compared.
    store.reset();
    holder.reset();
    EXPECT_TRUE(folder.EntriesContaining(".corrupt-").empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    if (isFile) {
      EXPECT_EQ(ReadBytes(file), original);
    }
  }
}

TEST(PrefsRecoveryTest, AFolderThatCannotBeCreatedKeepsTheStoreInMemoryAndSaysSoOnce) {
  TempFolder folder;
  // Root may write anywhere whatever the mode bits say; a regular file in the way stops anyone.
  const auto blocker = folder / "blocker";
  WriteBytes(blocker, "not a folder");
  // The path runs through a regular file, so its parent folder can't be created.
  const auto file = blocker / "prefs.db";

  LogCapture log;
  auto store = PrefsStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  // The store still reports the path it was asked for, even though it isn't using it.
  EXPECT_EQ(store->FilePath(), file);
  // 600 writes, then a DeleteAll and one more write, must add nothing to the single message logged
  // on opening.
  for (int i = 0; i < 200; ++i) {
    store->SetInt("Currency", i);
    store->SetFloat("Terpakai", i * 0.5f);
    store->SetString("Tujuan", "padang");
  }
  store->DeleteAll();
  store->SetInt("Currency", 10000);

  EXPECT_EQ(store->GetInt("Currency"), 10000);
  EXPECT_FALSE(store->HasKey("Tujuan"));
  ASSERT_EQ(log.Messages().size(), 1u) << ::testing::PrintToString(log.Messages());
  EXPECT_NE(log.Messages()[0].find(file.string()), std::string::npos);
  EXPECT_NE(log.Messages()[0].find("in memory only"), std::string::npos);
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

TEST(PrefsRecoveryTest, AnEmptyFileNameKeepsTheStoreInMemory) {
  LogCapture log;
  auto store = PrefsStore::Open("");
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("Currency", 1);
  EXPECT_EQ(store->GetInt("Currency"), 1);
  EXPECT_EQ(log.CountContaining("in memory only"), 1);
}

TEST(PrefsRecoveryTest, WritesAfterTheFileWasDeletedAreKeptInMemoryAndLoggedOnce) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  auto store = PrefsStore::Open(file);
  store->SetInt("Currency", 1);
  // On POSIX systems an open file can still be written after its name is removed, so these writes
  // could succeed and yet be lost. The store has to notice that the path is gone. remove() just
  // returns false for a companion that doesn't exist.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(file, suffix));

  LogCapture log;
  // 53 changes follow in all, counting the three after the loop, and only the first failure may be
  // logged.
  for (int i = 0; i < 50; ++i) store->SetInt("Currency", i);
  store->SetString("Setir", "Tilt");
  store->DeleteAll();
  store->SetInt("FirstRun", 3);

  EXPECT_EQ(store->GetInt("FirstRun"), 3);
  EXPECT_FALSE(store->HasKey("Currency"));
  ASSERT_EQ(log.Messages().size(), 1u) << ::testing::PrintToString(log.Messages());
  EXPECT_NE(log.Messages()[0].find("cannot write the settings store " + file.string()),
            std::string::npos);
  EXPECT_NE(log.Messages()[0].find("deleted or renamed"), std::string::npos);
}

// While another program holds the write lock every write fails; the first change after it lets
// go brings the file up to date with everything, a DeleteAll included.
TEST(PrefsRecoveryTest, ChangesMadeWhileWritesFailReachTheFileOnceWritingWorksAgain) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  LogCapture log;
  {
    auto store = PrefsStore::Open(file);
    store->SetInt("Old", 1);
    Connection holder = OpenDirectly(file);
    // IMMEDIATE takes the write lock at once, without writing anything. "Old" is already in the
    // file by then.
    ASSERT_EQ(sqlite3_exec(holder.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Three changes fail here, yet only one message may appear. Memory goes on changing: after
    // DeleteAll just "Setir" is left.
    store->SetInt("DuringLock", 1);
    store->DeleteAll();
    store->SetString("Setir", "Kanan");
    EXPECT_EQ(log.CountContaining("cannot write the settings store " + file.string()), 1);
    EXPECT_EQ(log.CountContaining("database is locked"), 1);
    sqlite3_exec(holder.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    holder.reset();

    // This write brings over the missed changes too. Writing only the new key would leave "Old" in
    // the file and lose "Setir".
    store->SetInt("Currency", 10000);
    EXPECT_EQ(log.CountContaining("is written again"), 1);
  }
  auto reopened = PrefsStore::Open(file);
  EXPECT_FALSE(reopened->HasKey("Old"));
  EXPECT_FALSE(reopened->HasKey("DuringLock"));
  EXPECT_EQ(reopened->GetString("Setir"), "Kanan");
  EXPECT_EQ(reopened->GetInt("Currency"), 10000);
  // One message for the failure and one for the recovery. `log` outlives the first store, so
  // closing and reopening must stay silent too.
  EXPECT_EQ(log.Messages().size(), 2u) << ::testing::PrintToString(log.Messages());
}

}  // namespace
