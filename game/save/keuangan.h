#pragma once
// Keuangan: the driving scene's wallet. Class-wide only: the balance lives for the whole run,
// across scene changes, and is mirrored in the key "Currency" after every change. The menu
// keeps its own copy of the balance and honours the same key.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace lintas {

class Keuangan : public engine::Component {
 public:
  // The balance a reset starts from; never changes.
  static inline int startingCurrency = 10000;
  // Rupiah as last loaded from the store or changed here.
  static inline int currency = 0;

  // Loads "Currency"; when the key is absent, resets the whole store (ClearData).
  static void LoadCurrency();
  static void SaveCurrency();
  // Credits on top of the stored balance (which another writer may have changed), then saves.
  static void AddCurrency(int amount);
  // Debits only while the balance is positive (it may go negative), then saves in any case.
  static void DeductCurrency(int amount);
  // Erases every key, restarts at startingCurrency, saves, and logs "Uang Di reset".
  static void ClearData();
  static void Unlock(const std::string& name);

  static void Describe(engine::ClassBuilder<Keuangan>& c);
};

}  // namespace lintas
