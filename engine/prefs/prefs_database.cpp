#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

using Outcome = PrefsDatabaseOpen::Outcome;

// "LnPr" in ASCII, kept in the file header (PRAGMA application_id) to tell our stores apart
// from other programs' databases.
constexpr int kApplicationId = 0x4C6E5072;
constexpr int kFormatVersion = 1;
// Rides out another connection's short lock without holding up a frame for long.
constexpr int kBusyTimeoutMs = 250;

// Compared verbatim with the text SQLite keeps in sqlite_master, so keep it byte-identical.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

struct Failure {
  Outcome outcome;
  std::string reason;
};

// Damage and foreign content are the file's fault and justify moving it aside; locks,
// permissions and I/O errors are the surroundings' fault and must leave the file alone.
Outcome Classify(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::NotAStore
                                                               : Outcome::Unusable;
}

std::string Message(sqlite3* connection, int resultCode) {
  std::string message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
  return message + " (SQLite code " + std::to_string(resultCode) + ")";
}

Failure SqliteFailure(sqlite3* connection, int resultCode, std::string_view doing) {
  return {Classify(resultCode), std::string(doing) + ": " + Message(connection, resultCode)};
}

PrefsDatabaseOpen Fail(Failure failure) {
  PrefsDatabaseOpen result;
  result.outcome = failure.outcome;
  result.reason = std::move(failure.reason);
  return result;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
  return text ? std::string_view(text, size) : std::string_view();
}

// A null pointer would bind SQL NULL, so an empty view binds "" explicitly. SQLITE_STATIC: the
// text is read only by the step that follows, while the caller still holds it.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    BindText(statement, 2, "int");
    sqlite3_bind_int(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    BindText(statement, 2, "float");
    if (std::isnan(*real)) {
      sqlite3_bind_null(statement, 3);
    } else {
      sqlite3_bind_double(statement, 3, *real);  // float -> double is exact, and back again
    }
  } else {
    BindText(statement, 2, "string");
    BindText(statement, 3, std::get<std::string>(value));
  }
}

// Runs `sql`, handing each row to `onRow`; a failure from `onRow` stops the walk.
template <typename OnRow>
std::optional<Failure> ForEachRow(sqlite3* connection, const char* sql, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int resultCode = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr);
  const PrefsDatabase::Statement statement(raw);
  if (resultCode != SQLITE_OK) return SqliteFailure(connection, resultCode, sql);
  while ((resultCode = sqlite3_step(raw)) == SQLITE_ROW) {
    if (std::optional<Failure> failure = onRow(raw)) return failure;
  }
  if (resultCode != SQLITE_DONE) return SqliteFailure(connection, resultCode, sql);
  return std::nullopt;
}

std::optional<Failure> Execute(sqlite3* connection, const char* sql) {
  const int resultCode = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
  if (resultCode != SQLITE_OK) return SqliteFailure(connection, resultCode, sql);
  return std::nullopt;
}

std::optional<Failure> ReadInteger(sqlite3* connection, const char* sql, long long& value) {
  value = 0;
  return ForEachRow(connection, sql, [&](sqlite3_stmt* row) -> std::optional<Failure> {
    value = sqlite3_column_int64(row, 0);
    return std::nullopt;
  });
}

std::optional<Failure> CheckIntegrity(sqlite3* connection) {
  std::string problems;
  std::optional<Failure> failure =
      ForEachRow(connection, "PRAGMA quick_check(5)", [&](sqlite3_stmt* row) {
        const std::string_view line = ColumnText(row, 0);
        if (line != "ok") problems += (problems.empty() ? "" : "; ") + std::string(line);
        return std::optional<Failure>();
      });
  if (failure) return failure;
  if (!problems.empty()) return Failure{Outcome::NotAStore, "PRAGMA quick_check: " + problems};
  return std::nullopt;
}

// Accepts a database with no objects at all (`isEmpty` is then set) or exactly our table in a
// file stamped with our application_id.
std::optional<Failure> CheckSchema(sqlite3* connection, bool& isEmpty) {
  std::vector<std::string> objects;
  bool hasOurTable = false;
  std::optional<Failure> failure = ForEachRow(
      connection, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        objects.push_back(std::string(ColumnText(row, 0)) + " " + std::string(ColumnText(row, 1)));
        hasOurTable = hasOurTable || ColumnText(row, 2) == kCreateTable;
        return std::optional<Failure>();
      });
  if (failure) return failure;
  isEmpty = objects.empty();
  if (isEmpty) return std::nullopt;

  long long applicationId = 0;
  long long formatVersion = 0;
  if ((failure = ReadInteger(connection, "PRAGMA application_id", applicationId))) return failure;
  if ((failure = ReadInteger(connection, "PRAGMA user_version", formatVersion))) return failure;
  if (applicationId == kApplicationId && formatVersion > kFormatVersion) {
    // A newer game's store: this build cannot read it, and must not move it out of the way.
    return Failure{Outcome::Unusable, "written in store format " + std::to_string(formatVersion) +
                                          ", newer than this program's " +
                                          std::to_string(kFormatVersion)};
  }
  if (applicationId == kApplicationId && formatVersion == kFormatVersion && hasOurTable &&
      objects.size() == 1) {
    return std::nullopt;
  }
  std::string listing;
  for (const std::string& object : objects) listing += (listing.empty() ? "" : ", ") + object;
  return Failure{Outcome::NotAStore, "a database of another kind (application_id " +
                                         std::to_string(applicationId) + ", holding " + listing +
                                         ")"};
}

std::optional<Failure> ConfigureJournal(sqlite3* connection, const std::filesystem::path& file) {
  std::string mode;
  std::optional<Failure> failure =
      ForEachRow(connection, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
        mode = ColumnText(row, 0);
        return std::optional<Failure>();
      });
  if (failure) return failure;
  if (mode != "wal") {
    LogWarning("settings store " + file.string() + ": SQLite kept the journal mode \"" + mode +
               "\" instead of WAL; writes stay atomic but are slower");
  }
  return Execute(connection, "PRAGMA synchronous=NORMAL");
}

std::optional<Failure> CreateSchema(sqlite3* connection) {
  const std::string script = "BEGIN IMMEDIATE; " + std::string(kCreateTable) +
                             "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(kFormatVersion) +
                             "; COMMIT;";
  std::optional<Failure> failure = Execute(connection, script.c_str());
  if (failure && !sqlite3_get_autocommit(connection)) Execute(connection, "ROLLBACK");
  return failure;
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
  const std::string_view type = ColumnText(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    const long long number = sqlite3_column_int64(row, 2);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<int>(number));
  }
  if (type == "float" && storage == SQLITE_NULL) {
    return PrefValue(std::numeric_limits<float>::quiet_NaN());
  }
  if (type == "float" && storage == SQLITE_FLOAT) {
    const double real = sqlite3_column_double(row, 2);
    // Converting a finite double beyond float's range is undefined behaviour.
    if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) {
      return std::nullopt;
    }
    return PrefValue(static_cast<float>(real));
  }
  if (type == "string" && storage == SQLITE_TEXT) {
    return PrefValue(std::string(ColumnText(row, 2)));
  }
  return std::nullopt;
}

std::optional<Failure> LoadValues(sqlite3* connection, PrefValues& values) {
  return ForEachRow(
      connection, "SELECT key, type, value FROM prefs",
      [&](sqlite3_stmt* row) -> std::optional<Failure> {
        std::string key(ColumnText(row, 0));
        std::optional<PrefValue> value = ReadValue(row);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !value) {
          return Failure{Outcome::NotAStore, "the row for key \"" + key +
                                                 "\" does not hold a value of its type \"" +
                                                 std::string(ColumnText(row, 1)) + "\""};
        }
        values.emplace(std::move(key), std::move(*value));
        return std::nullopt;
      });
}

// Reads only, so a file refused here has not been touched.
std::optional<Failure> ValidateAndLoad(sqlite3* connection, bool& isEmpty, PrefValues& values) {
  if (std::optional<Failure> failure = CheckIntegrity(connection)) return failure;
  if (std::optional<Failure> failure = CheckSchema(connection, isEmpty)) return failure;
  if (isEmpty) return std::nullopt;
  return LoadValues(connection, values);
}

// The first writes to the file, once it has passed validation.
std::optional<Failure> PrepareForWriting(sqlite3* connection, const std::filesystem::path& file,
                                         bool isEmpty) {
  if (std::optional<Failure> failure = ConfigureJournal(connection, file)) return failure;
  if (isEmpty) return CreateSchema(connection);
  return std::nullopt;
}

std::optional<Failure> Prepare(sqlite3* connection, const char* sql,
                               PrefsDatabase::Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int resultCode = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                                            nullptr);
  statement.reset(raw);
  if (resultCode != SQLITE_OK) return SqliteFailure(connection, resultCode, sql);
  return std::nullopt;
}

}  // namespace

void PrefsDatabase::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void PrefsDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(Connection connection, Statement upsert, Statement deleteAll)
    : connection_(std::move(connection)),
      upsert_(std::move(upsert)),
      deleteAll_(std::move(deleteAll)) {}

PrefsDatabaseOpen PrefsDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  // NOMUTEX: the store is used from the main thread only.
  const int resultCode = sqlite3_open_v2(
      file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
      nullptr);
  // SQLite hands out a connection even when opening fails, to carry the message.
  Connection connection(raw);
  if (resultCode != SQLITE_OK) return Fail(SqliteFailure(raw, resultCode, "opening"));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // Closing a connection normally checkpoints the WAL into the file and deletes the WAL and
  // the -shm, even when the file is then refused. Until it has passed, closing must leave the
  // file and its companions exactly as they were.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  PrefsDatabaseOpen opened;
  bool isEmpty = false;
  if (std::optional<Failure> failure = ValidateAndLoad(raw, isEmpty, opened.values)) {
    return Fail(std::move(*failure));
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (std::optional<Failure> failure = PrepareForWriting(raw, file, isEmpty)) {
    return Fail(std::move(*failure));
  }

  Statement upsert;
  Statement deleteAll;
  if (std::optional<Failure> failure = Prepare(raw, kUpsert, upsert)) {
    return Fail(std::move(*failure));
  }
  if (std::optional<Failure> failure = Prepare(raw, kDeleteAll, deleteAll)) {
    return Fail(std::move(*failure));
  }
  opened.outcome = Outcome::Opened;
  opened.database.reset(
      new PrefsDatabase(std::move(connection), std::move(upsert), std::move(deleteAll)));
  return opened;
}

PrefsWriteStatus PrefsDatabase::Step(sqlite3_stmt* statement) {
  const int resultCode = sqlite3_step(statement);
  PrefsWriteStatus status;
  if (resultCode != SQLITE_DONE) status.failure = Message(connection_.get(), resultCode);
  sqlite3_reset(statement);
  return status;
}

// SQLite goes on writing into a file that was deleted or renamed while open (in WAL mode it
// does not notice), and all of it would vanish with the connection. Refusing makes the loss
// visible: the store keeps the values in memory and logs the failure.
PrefsWriteStatus PrefsDatabase::CheckStillInPlace() {
  int hasMoved = 0;
  sqlite3_file_control(connection_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &hasMoved);
  if (hasMoved) return {"the file has been deleted or renamed since it was opened"};
  return {};
}

PrefsWriteStatus PrefsDatabase::Upsert(std::string_view key, const PrefValue& value) {
  BindText(upsert_.get(), 1, key);
  BindValue(upsert_.get(), value);
  return Step(upsert_.get());
}

PrefsWriteStatus PrefsDatabase::Write(std::string_view key, const PrefValue& value) {
  if (PrefsWriteStatus status = CheckStillInPlace(); !status.Ok()) return status;
  return Upsert(key, value);
}

PrefsWriteStatus PrefsDatabase::DeleteAll() {
  if (PrefsWriteStatus status = CheckStillInPlace(); !status.Ok()) return status;
  return Step(deleteAll_.get());
}

PrefsWriteStatus PrefsDatabase::ReplaceAll(const PrefValues& values) {
  if (PrefsWriteStatus status = CheckStillInPlace(); !status.Ok()) return status;
  sqlite3* connection = connection_.get();
  if (std::optional<Failure> failure = Execute(connection, "BEGIN IMMEDIATE")) {
    return {std::move(failure->reason)};
  }
  PrefsWriteStatus status = Step(deleteAll_.get());
  for (auto entry = values.begin(); status.Ok() && entry != values.end(); ++entry) {
    status = Upsert(entry->first, entry->second);
  }
  if (status.Ok()) {
    if (std::optional<Failure> failure = Execute(connection, "COMMIT")) {
      status.failure = std::move(failure->reason);
    }
  }
  // A failed COMMIT leaves the transaction open, and a failed statement may too.
  if (!status.Ok() && !sqlite3_get_autocommit(connection)) Execute(connection, "ROLLBACK");
  return status;
}

}  // namespace engine
