/*
 * Checks what a settings store promises while nothing goes wrong: values come back exactly and
 * with their type, from memory as well as from the file. Most tests write through one PrefsStore
 * and read through a second one opened on the same path, since reading from the first alone would
 * not show that the file is right. The last test covers Prefs, the static front that forwards to
 * whichever store is installed.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "prefs_test_support.h"

namespace {

using engine::Prefs;
using engine::PrefsStore;
using engine::PrefValue;
using prefs_test::TempFolder;

// get_if gives null for the types the variant doesn't hold, so a value reaches only the setter of
// its own type.
void Write(PrefsStore& store, const std::string& key, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
  if (const float* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
  if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Reads `key` with the type `expected` holds and compares exactly (floats bit for bit).
void ExpectStored(const PrefsStore& store, const std::string& key, const PrefValue& expected) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(store.HasKey(key));
  if (const int* number = std::get_if<int>(&expected)) {
    // The default differs from the expected value in its lowest bit (7 gives 6), so a read that
    // falls back to the default can't pass.
    EXPECT_EQ(store.GetInt(key, *number ^ 1), *number);
  }
  if (const float* real = std::get_if<float>(&expected)) {
    // Compared as bits because == calls -0.0f and 0.0f equal, and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, -1.0f)),
              std::bit_cast<std::uint32_t>(*real));
  }
  if (const std::string* text = std::get_if<std::string>(&expected)) {
    EXPECT_EQ(store.GetString(key, "absent"), *text);
  }
}

struct StoredCase {
  std::string key;
  PrefValue value;
};

// Values that a careless conversion would change: the limits of int, floats that need each of
// their bits, text that looks like a number, and an empty key. "before\0after" is given its
// length, 12, because a string built from the literal alone would end at the NUL.
std::vector<StoredCase> ValueCases() {
  using Float = std::numeric_limits<float>;
  using Int = std::numeric_limits<int>;
  return {
      {"Currency", 1000000},
      {"IntMin", Int::min()},
      {"IntMax", Int::max()},
      {"IntZero", 0},
      {"IntMinusOne", -1},
      {"Terpakai", 12.375f},
      {"FloatTenth", 0.1f},
      {"FloatNegativeZero", -0.0f},
      {"FloatSmallestSubnormal", Float::denorm_min()},
      {"FloatSmallestNormal", Float::min()},
      {"FloatMax", Float::max()},
      {"FloatLowest", Float::lowest()},
      {"FloatEpsilon", 1.0f + Float::epsilon()},
      {"FloatInfinity", Float::infinity()},
      {"FloatMinusInfinity", -Float::infinity()},
      {"Setir", std::string("Kanan")},
      {"StringEmpty", std::string()},
      {"StringDigits", std::string("195000")},  // must stay text, not become a number
      {"StringUtf8", std::string("Jalan Lintas — Bukittinggi ñ 漢字 🚌")},
      {"StringWithNul", std::string("before\0after", 12)},
      {"StringLong", std::string(200000, 'x')},
      {"", std::string("the empty key is a key too")},
      {"key with spaces and ümlauts", 7},
  };
}

TEST(PrefsStoreTest, ValuesReadBackExactlyBeforeAndAfterReopening) {
  TempFolder folder;
  const std::vector<StoredCase> cases = ValueCases();
  {
    auto store = PrefsStore::Open(folder / "prefs.db");
    // All values are written before the first is read, so a write that disturbs another key is
    // caught.
    for (const StoredCase& item : cases) Write(*store, item.key, item.value);
    for (const StoredCase& item : cases) ExpectStored(*store, item.key, item.value);
  }
  auto reopened = PrefsStore::Open(folder / "prefs.db");
  for (const StoredCase& item : cases) ExpectStored(*reopened, item.key, item.value);
}

// SQLite turns a NaN bound as a double into NULL, so this value can get lost on its way to the
// file where other floats would not. The default of 1.0f makes sure the NaN read back was really
// stored.
TEST(PrefsStoreTest, NanStaysNanAcrossReopening) {
  TempFolder folder;
  PrefsStore::Open(folder / "prefs.db")->SetFloat("Terpakai", std::nanf(""));
  auto reopened = PrefsStore::Open(folder / "prefs.db");
  EXPECT_TRUE(reopened->HasKey("Terpakai"));
  EXPECT_TRUE(std::isnan(reopened->GetFloat("Terpakai", 1.0f)));
}

// Without a default the getters give 0, 0.0f and an empty string; with one they return what the
// caller passed.
TEST(PrefsStoreTest, AbsentKeysReadAsTheDefault) {
  auto store = PrefsStore::InMemory();
  EXPECT_FALSE(store->HasKey("Currency"));
  EXPECT_EQ(store->GetInt("Currency"), 0);
  EXPECT_EQ(store->GetFloat("Terpakai"), 0.0f);
  EXPECT_EQ(store->GetString("Tujuan"), "");
  EXPECT_EQ(store->GetInt("Currency", 250000), 250000);
  EXPECT_EQ(store->GetFloat("Terpakai", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("Tujuan", "bandaaceh"), "bandaaceh");
}

// Reads from a reopened store, so the file too must keep the three spellings apart.
TEST(PrefsStoreTest, KeysAreCaseSensitive) {
  TempFolder folder;
  {
    auto store = PrefsStore::Open(folder / "prefs.db");
    store->SetInt("Currency", 1);
    store->SetInt("currency", 2);
    store->SetInt("CURRENCY", 3);
  }
  auto store = PrefsStore::Open(folder / "prefs.db");
  EXPECT_EQ(store->GetInt("Currency"), 1);
  EXPECT_EQ(store->GetInt("currency"), 2);
  EXPECT_EQ(store->GetInt("CURRENCY"), 3);
  EXPECT_FALSE(store->HasKey("CurrencY"));
}

// Every pair of types: the second write replaces the key's type, in memory and in the file, and
// a read with any other type gives that read's default.
TEST(PrefsStoreTest, WritingAnotherTypeReplacesTheKeysType) {
  const std::vector<PrefValue> values = {42, 4.5f, std::string("Tilt")};
  TempFolder folder;
  const auto file = folder / "prefs.db";
  for (const PrefValue& first : values) {
    for (const PrefValue& second : values) {
      SCOPED_TRACE("type " + std::to_string(first.index()) + " then " +
                   std::to_string(second.index()));
      // The file is shared by all nine pairs, so from the second pair on the key already holds the
      // previous pair's value.
      auto store = PrefsStore::Open(file);
      Write(*store, "Key", first);
      Write(*store, "Key", second);
      // `store` is still open here, so the second write must have reached the file without a
      // close.
      const auto reopened = PrefsStore::Open(file);
      for (const PrefsStore* view : {store.get(), reopened.get()}) {
        ExpectStored(*view, "Key", second);
        // Only the types that `second` doesn't have are tried; its own type was checked by
        // ExpectStored.
        if (!std::holds_alternative<int>(second)) {
          EXPECT_EQ(view->GetInt("Key", -7), -7);
        }
        if (!std::holds_alternative<float>(second)) {
          EXPECT_EQ(view->GetFloat("Key", -7.0f), -7.0f);
        }
        if (!std::holds_alternative<std::string>(second)) {
          EXPECT_EQ(view->GetString("Key", "default"), "default");
        }
      }
    }
  }
}

TEST(PrefsStoreTest, ReadingWithAnotherTypeDoesNotConvert) {
  auto store = PrefsStore::InMemory();
  store->SetInt("Tiket", 195000);
  store->SetString("Number", "12");
  EXPECT_TRUE(store->HasKey("Tiket"));
  EXPECT_EQ(store->GetFloat("Tiket", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("Tiket", "none"), "none");
  // Text made of digits isn't parsed either: "12" read as an int gives the default.
  EXPECT_EQ(store->GetInt("Number", -1), -1);
  EXPECT_EQ(store->GetInt("Tiket", -1), 195000);
}

// The write after DeleteAll must survive while the eleven keys before it stay gone, so the order
// of the changes has to hold in the file too.
TEST(PrefsStoreTest, DeleteAllErasesMemoryAndFileAndLaterWritesPersist) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  {
    auto store = PrefsStore::Open(file);
    for (int bus = 0; bus < 10; ++bus) store->SetInt("Car" + std::to_string(bus), 3);
    store->SetString("Setir", "Kiri");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Car0"));
    EXPECT_FALSE(store->HasKey("Setir"));
    store->SetInt("Currency", 10000);
  }
  auto reopened = PrefsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("Currency"), 10000);
  for (int bus = 0; bus < 10; ++bus) EXPECT_FALSE(reopened->HasKey("Car" + std::to_string(bus)));
  EXPECT_FALSE(reopened->HasKey("Setir"));
}

TEST(PrefsStoreTest, OpenCreatesMissingFoldersAndReportsTheAbsolutePath) {
  TempFolder folder;
  const auto file = folder / "deep" / "er" / "prefs.db";
  auto store = PrefsStore::Open(file);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->FilePath(), file);
  // Writes a value first, so the file must exist by the time of the check.
  store->SetInt("FirstRun", 3);
  EXPECT_TRUE(std::filesystem::exists(file));

  auto inMemory = PrefsStore::InMemory();
  EXPECT_FALSE(inMemory->IsPersistent());
  EXPECT_TRUE(inMemory->FilePath().empty());
}

TEST(PrefsStoreTest, ReopeningAValidOrEmptyFileMovesNothingAside) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  prefs_test::WriteBytes(file, "");  // an empty file is an empty database
  // Each round reads what the round before wrote: 0 from the default, then 1, then 2. A store
  // started afresh would read 0 again and fail.
  for (int reopen = 0; reopen < 3; ++reopen) {
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("Opens"), reopen);
    store->SetInt("Opens", reopen + 1);
  }
  EXPECT_TRUE(folder.EntriesContaining(".corrupt-").empty());
}

TEST(PrefsFacadeTest, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
  TempFolder folder;
  // No store is installed yet, so this goes to the in-memory fallback.
  Prefs::SetInt("Fallback", 1);
  {
    auto store = PrefsStore::Open(folder / "prefs.db");
    // Prefs gets a plain pointer; the test keeps ownership.
    Prefs::Use(store.get());
    EXPECT_EQ(&Prefs::Current(), store.get());
    // Installing a store hides the fallback's values and doesn't copy them over.
    EXPECT_FALSE(Prefs::HasKey("Fallback"));
    Prefs::SetInt("Currency", 5000);
    Prefs::SetFloat("Terpakai", 1.5f);
    Prefs::SetString("Tujuan", "padang");
    EXPECT_EQ(store->GetInt("Currency"), 5000);
    EXPECT_EQ(Prefs::GetFloat("Terpakai"), 1.5f);
    EXPECT_EQ(Prefs::GetString("Tujuan"), "padang");
    EXPECT_EQ(Prefs::GetInt("Tiket", 7), 7);
  }
  // Destroying the installed store uninstalls it rather than leaving Prefs dangling.
  EXPECT_FALSE(Prefs::Current().IsPersistent());
  // The fallback kept its value while the other store was installed.
  EXPECT_EQ(Prefs::GetInt("Fallback"), 1);
  // The fallback outlives this test, so it is emptied for whatever runs later in the same process.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("Fallback"));
}

}  // namespace
