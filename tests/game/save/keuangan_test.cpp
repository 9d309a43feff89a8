/*
 * Checks the money balance, which is held twice: in a static field and under a key in the prefs
 * store. Credits start from the stored value and debits from the static one, and both write the
 * result back to the two places. Loading from an empty store resets the balance to 10000 and logs
 * a message that the tests count.
 */
#include "game/save/keuangan.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/save/keys.h"

namespace lintas {
namespace {

class KeuanganTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = engine::PrefsStore::InMemory();
    engine::Prefs::Use(store_.get());
    // The static balance survives from one test to the next, so it is set back here.
    Keuangan::currency = 0;
    listener_ = engine::SubscribeLog([this](const engine::LogMessage& m) { log_.push_back(m.text); });
  }
  void TearDown() override {
    // The listener captures this fixture and has to go before log_ is destroyed.
    engine::UnsubscribeLog(listener_);
    engine::Prefs::Use(nullptr);
  }
  int Resets() const { return static_cast<int>(std::count(log_.begin(), log_.end(), "Uang Di reset")); }

  std::unique_ptr<engine::PrefsStore> store_;
  std::vector<std::string> log_;
  engine::LogListenerId listener_ = 0;
};

TEST_F(KeuanganTest, FirstLoadOnAnEmptyStoreResetsOnceAndLeavesOnlyCurrency) {
  Keuangan::LoadCurrency();
  EXPECT_EQ(Keuangan::currency, 10000);
  EXPECT_EQ(store_->GetInt(keys::kCurrency, -1), 10000);
  EXPECT_EQ(Resets(), 1);

  Keuangan::LoadCurrency();  // the next frame's load finds the key
  EXPECT_EQ(Keuangan::currency, 10000);
  EXPECT_EQ(Resets(), 1);
}

TEST_F(KeuanganTest, ClearDataErasesEveryOtherKey) {
  store_->SetInt(keys::kFirstRun, keys::kMarkerYes);
  store_->SetInt(keys::CarOwned(4), keys::kMarkerYes);
  store_->SetString(keys::kSetir, "Tilt");
  store_->SetFloat(keys::kTerpakai, 2.5f);
  Keuangan::ClearData();
  for (std::string key : {std::string(keys::kFirstRun), keys::CarOwned(4), std::string(keys::kSetir), std::string(keys::kTerpakai)}) {
    EXPECT_FALSE(store_->HasKey(key)) << key;
  }
  // The starting balance is written back after the wipe, so the currency key is the one that
  // remains.
  EXPECT_EQ(store_->GetInt(keys::kCurrency), 10000);
  EXPECT_EQ(Keuangan::startingCurrency, 10000);
}

TEST_F(KeuanganTest, CreditLandsOnTheStoredBalanceNotTheStaticOne) {
  Keuangan::currency = 100000;
  store_->SetInt(keys::kCurrency, 250000);
  Keuangan::AddCurrency(180000);
  // 250000 from the store plus 180000; the static 100000 is ignored.
  EXPECT_EQ(Keuangan::currency, 430000);
  EXPECT_EQ(store_->GetInt(keys::kCurrency), 430000);
}

TEST_F(KeuanganTest, CreditWithoutAStoredBalanceStartsFromTheStaticOne) {
  Keuangan::currency = 700;
  Keuangan::AddCurrency(300);
  EXPECT_EQ(store_->GetInt(keys::kCurrency), 1000);
  // A missing key does not trigger the reset here: 700 + 300 is saved as it is.
  EXPECT_EQ(Resets(), 0);
}

TEST_F(KeuanganTest, DebitsRunOnTheLoadedBalance) {
  struct Case {
    int loaded;
    int amount;
    int after;
  };
  const Case cases[] = {
      {5000, 16000, -11000},  // a positive balance may go below zero
      {-11000, 1000, -11000}, // skipped at or below zero, still saved
      {0, 8000, 0},
      {1, 1, 0},
  };
  for (const Case& c : cases) {
    // In the skipped cases the loaded balance still has to replace this 123, which shows that the
    // save happens even when nothing is deducted.
    store_->SetInt(keys::kCurrency, 123);  // stale: debits do not re-read the store
    Keuangan::currency = c.loaded;
    Keuangan::DeductCurrency(c.amount);
    EXPECT_EQ(Keuangan::currency, c.after) << c.loaded << " - " << c.amount;
    EXPECT_EQ(store_->GetInt(keys::kCurrency), c.after) << c.loaded << " - " << c.amount;
  }
}

TEST_F(KeuanganTest, NegativeBalanceTakesCreditsNormally) {
  store_->SetInt(keys::kCurrency, -11000);
  Keuangan::AddCurrency(20000);
  // The stop at zero or below applies to debits only: -11000 + 20000 = 9000.
  EXPECT_EQ(Keuangan::currency, 9000);
}

// The balance is a 32-bit int; sums past its range stop at the limit rather than wrap to the
// other sign.
TEST_F(KeuanganTest, BalanceSaturatesInsteadOfWrapping) {
  store_->SetInt(keys::kCurrency, INT_MAX - 5);
  Keuangan::AddCurrency(100);
  EXPECT_EQ(store_->GetInt(keys::kCurrency), INT_MAX);
  Keuangan::currency = 1;
  // INT_MIN has no positive counterpart in an int, so both negating it and computing 1 - INT_MIN
  // overflow 32 bits; the result has to be limited before it is stored.
  Keuangan::DeductCurrency(INT_MIN);  // a negative debit is a credit; still bounded
  EXPECT_EQ(Keuangan::currency, INT_MAX);
}

TEST_F(KeuanganTest, UnlockWritesOne) {
  Keuangan::Unlock("Bonus");
  EXPECT_EQ(store_->GetInt("Bonus"), keys::kUnlockedYes);
}

TEST(KeysTest, OnlyThreeMeansYes) {
  // Only the exact value counts, so neighbours, the negative and 30 are all refused.
  for (int stored : {-3, 0, 1, 2, 4, 30}) EXPECT_FALSE(keys::IsMarkedYes(stored)) << stored;
  EXPECT_TRUE(keys::IsMarkedYes(3));
}

TEST(KeysTest, KeyNamesAreBuiltAsStored) {
  EXPECT_EQ(keys::CarOwned(0), "Car0");
  EXPECT_EQ(keys::CarOwned(12), "Car12");
  // The bus number leads and a 0 closes the key.
  EXPECT_EQ(keys::BusPart(0, "Ring"), "0Ring0");
  EXPECT_EQ(keys::BusPart(9, "Mirror"), "9Mirror0");
}

}  // namespace
}  // namespace lintas
