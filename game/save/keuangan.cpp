/*
 * Keeps the driving scene's money in one static int and mirrors it to the settings store, with
 * sums held inside the int range. Loading falls back to a full reset when no balance is stored.
 * Credits re-read the store first, while debits work from the balance in memory, so LoadCurrency
 * has to run before a debit.
 */
#include "game/save/keuangan.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/save/keys.h"

namespace lintas {
namespace {

// The balance is a 32-bit int; a sum past its range stops at the limit instead of wrapping
// round to the other sign.
int SaturatingAdd(int balance, long long amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace

void Keuangan::LoadCurrency() {
  if (!engine::Prefs::HasKey(keys::kCurrency)) {
    ClearData();
    return;
  }
  currency = engine::Prefs::GetInt(keys::kCurrency, currency);
}

void Keuangan::SaveCurrency() { engine::Prefs::SetInt(keys::kCurrency, currency); }

void Keuangan::AddCurrency(int amount) {
  currency = engine::Prefs::GetInt(keys::kCurrency, currency);
  currency = SaturatingAdd(currency, amount);
  SaveCurrency();
}

void Keuangan::DeductCurrency(int amount) {
  // The amount is widened before it is negated because -INT_MIN does not fit an int. From 5000, a
  // debit of 12000 leaves -7000, and the next debit changes nothing.
  if (currency >= 1) currency = SaturatingAdd(currency, -static_cast<long long>(amount));
  SaveCurrency();
}

void Keuangan::ClearData() {
  // The owned-bus and first-run markers go too, not just the balance.
  engine::Prefs::DeleteAll();
  currency = startingCurrency;
  SaveCurrency();
  engine::Log("Uang Di reset");
}

void Keuangan::Unlock(const std::string& name) { engine::Prefs::SetInt(name, keys::kUnlockedYes); }

void Keuangan::Describe(engine::ClassBuilder<Keuangan>& c) {
  c.StaticField("startingCurrency", &startingCurrency)
      .StaticField("currency", &currency)
      .Op("LoadCurrency", &Keuangan::LoadCurrency)
      .Op("SaveCurrency", &Keuangan::SaveCurrency)
      .Op("AddCurrency", &Keuangan::AddCurrency)
      .Op("DeductCurrency", &Keuangan::DeductCurrency)
      .Op("ClearData", &Keuangan::ClearData)
      .Op("Unlock", &Keuangan::Unlock);
}

}  // namespace lintas
