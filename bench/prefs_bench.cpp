// The settings store against a bare SQLite loop, in one run so the figures compare:
//   PrefsWrite        one committed SetInt, cycling over a few keys with changing values
//   PlainSqliteWrite  the same writes as a prepared INSERT OR REPLACE on the same kind of file
//                     (same table, WAL, synchronous=NORMAL)
//   PrefsRead         one GetInt of a present key, served from memory
// Goals: PrefsWrite within 1.3x of PlainSqliteWrite; PrefsRead under 100 ns. Read the medians.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace {

constexpr std::array<std::string_view, 4> kKeys = {"Currency", "Terpakai", "CarID", "Tiket"};

// The store's own table, so the plain loop does the same work per row.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lintas-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path File() const { return path_ / "prefs.db"; }

 private:
  std::filesystem::path path_;
};

void PrefsWrite(benchmark::State& state) {
  engine::SetLogToStderr(false);
  ScratchFolder folder;
  const auto store = engine::PrefsStore::Open(folder.File());
  if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
  int value = 0;
  for (auto _ : state) {
    store->SetInt(kKeys[value % kKeys.size()], value);
    ++value;
  }
}

void Check(benchmark::State& state, sqlite3* connection, int resultCode) {
  if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
    state.SkipWithError(sqlite3_errmsg(connection));
  }
}

void PlainSqliteWrite(benchmark::State& state) {
  ScratchFolder folder;
  sqlite3* connection = nullptr;
  sqlite3_open_v2(folder.File().c_str(), &connection,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Check(state, connection, sqlite3_exec(connection, "PRAGMA journal_mode=WAL", 0, 0, 0));
  Check(state, connection, sqlite3_exec(connection, "PRAGMA synchronous=NORMAL", 0, 0, 0));
  Check(state, connection, sqlite3_exec(connection, kCreateTable, 0, 0, 0));
  sqlite3_stmt* upsert = nullptr;
  Check(state, connection,
        sqlite3_prepare_v2(connection,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &upsert, nullptr));
  int value = 0;
  for (auto _ : state) {
    const std::string_view key = kKeys[value % kKeys.size()];
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(connection));
    sqlite3_reset(upsert);
    ++value;
  }
  sqlite3_finalize(upsert);
  sqlite3_close(connection);
}

void PrefsRead(benchmark::State& state) {
  engine::SetLogToStderr(false);
  ScratchFolder folder;
  const auto store = engine::PrefsStore::Open(folder.File());
  for (int bus = 0; bus < 40; ++bus) store->SetInt("Car" + std::to_string(bus), 3);
  store->SetInt("Currency", 1000000);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Currency"));
}

BENCHMARK(PrefsWrite)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(PlainSqliteWrite)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(PrefsRead)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
