#pragma once
// The SQLite file behind a PrefsStore: validation at open, loading, committed writes.
//
// One table, one row per key. The value column has no declared type, so SQLite keeps each
// value's storage class (INTEGER, REAL, TEXT) exactly as bound; the type column says which of
// "int", "float", "string" the key holds. A NaN float is stored as NULL, because SQLite turns a
// bound NaN into NULL anyway. The file is stamped with our application_id and a format number
// in user_version, so another program's database is never mistaken for ours.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Empty when the change committed; otherwise SQLite's message for the failure.
struct PrefsWriteStatus {
  std::string failure;
  bool Ok() const { return failure.empty(); }
};

class PrefsDatabase;

struct PrefsDatabaseOpen {
  enum class Outcome {
    Opened,
    // The file holds something that is not one of our stores: garbage, a damaged database,
    // another schema. Moving it aside loses nothing and is the only way to go on.
    NotAStore,
    // The file could not be opened or read at all (no permission, a folder in the way, locked
    // by another program, I/O error). It may be a perfectly good store, so it stays put.
    Unusable,
  };
  Outcome outcome = Outcome::Unusable;
  std::unique_ptr<PrefsDatabase> database;  // set only when Opened
  PrefValues values;                        // every stored key, when Opened
  std::string reason;                       // why not, otherwise; includes SQLite's message
};

class PrefsDatabase {
 public:
  // Creates the file when absent or empty; never writes to a file that failed validation.
  static PrefsDatabaseOpen Open(const std::filesystem::path& file);

  // Each is one committed transaction. All of them fail, without writing, once the file has
  // been deleted or renamed behind the store's back.
  [[nodiscard]] PrefsWriteStatus Write(std::string_view key, const PrefValue& value);
  [[nodiscard]] PrefsWriteStatus DeleteAll();
  // Makes the file hold exactly `values`.
  [[nodiscard]] PrefsWriteStatus ReplaceAll(const PrefValues& values);

  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

 private:
  PrefsDatabase(Connection connection, Statement upsert, Statement deleteAll);
  PrefsWriteStatus CheckStillInPlace();
  PrefsWriteStatus Upsert(std::string_view key, const PrefValue& value);
  PrefsWriteStatus Step(sqlite3_stmt* statement);

  // Declared before the statements: they must be finalized before the connection closes.
  Connection connection_;
  Statement upsert_;
  Statement deleteAll_;
};

}  // namespace engine
