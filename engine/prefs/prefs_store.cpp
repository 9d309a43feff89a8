/*
 * Answers reads from an in-memory map and copies each change to a database when there is one. Open
 * settles the path, creates the folder and loads the stored values, falling back to a store
 * without a database when a step fails. Changes update the map first and then the file, and Track
 * records in fileBehind_ whether the file kept up, which decides how much the next change writes.
 * Prefs::Current chooses between the installed store and a shared fallback.
 */
#include "engine/prefs/prefs_store.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/prefs_database.h"

namespace engine {
namespace {

// Resolves against the working directory once, so a later change of directory does not alter which
// file the path names. If that fails, the path is used as given.
std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute;
}

// Empty on success; otherwise why the folder cannot be made.
std::string CreateParentFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Only the error code tells failure: create_directories also returns false when the folder
  // already exists.
  if (!error) return {};
  return "cannot create the folder " + folder.string() + ": " + error.message();
}

// Null means either that the key is absent or that it holds another type, which is why the getters
// need only one test. The pointer refers into the map, so it must be used before the entry
// changes.
template <typename T>
const T* Find(const PrefValues& values, std::string_view key) {
  const auto entry = values.find(key);
  return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> database,
                       PrefValues values)
    : file_(std::move(file)), database_(std::move(database)), values_(std::move(values)) {}

PrefsStore::~PrefsStore() {
  // Prefs would otherwise keep a dangling pointer. The comparison leaves a different installed
  // store in place.
  if (Prefs::installed_ == this) Prefs::Use(nullptr);
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore({}, nullptr, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::MemoryOnly(std::filesystem::path file,
                                                   std::string_view reason) {
  LogError("cannot use the settings store " + file.string() + " (" + std::string(reason) +
           "); settings are kept in memory only for this run");
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(file), nullptr, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& requestedFile) {
  // SQLite would open an empty name as a private temporary database and lose it on close.
  if (requestedFile.empty()) return MemoryOnly({}, "no file name given");
  std::filesystem::path file = Absolute(requestedFile);
  if (std::string failure = CreateParentFolder(file); !failure.empty()) {
    return MemoryOnly(std::move(file), failure);
  }

  PrefsDatabaseOpen opened = PrefsDatabase::Open(file);
  if (opened.outcome == PrefsDatabaseOpen::Outcome::NotAStore) {
    // The refused open returned no database and has closed its connection, so SQLite no longer
    // holds the file when it is renamed.
    const MoveAsideResult moved = MoveAside(file, std::time(nullptr));
    if (!moved.ok) {
      return MemoryOnly(std::move(file), "not a valid store: " + opened.reason +
                                             "; moving it aside failed: " + moved.error);
    }
    LogWarning("settings store " + file.string() + " is not a valid store (" + opened.reason +
               "); moved it to " + moved.aside.string() + " and started a fresh store");
    // Tried once only: if this open is refused too, for whatever reason, the test below settles
    // for memory.
    opened = PrefsDatabase::Open(file);
  }
  if (opened.outcome != PrefsDatabaseOpen::Outcome::Opened) {
    return MemoryOnly(std::move(file), opened.reason);
  }
  return std::unique_ptr<PrefsStore>(
      new PrefsStore(std::move(file), std::move(opened.database), std::move(opened.values)));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(values_, key);
  return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(values_, key);
  return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(values_, key);
  return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  // A string_view does not convert implicitly to std::string, so the variant is told which
  // alternative to build.
  Set(key, PrefValue(std::in_place_type<std::string>, value));
}

// The map changes before the file, so a value whose write fails can still be read and is part of
// the next full rewrite.
void PrefsStore::Set(std::string_view key, PrefValue value) {
  auto entry = values_.find(key);
  if (entry == values_.end()) {
    entry = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    entry->second = std::move(value);
  }
  if (!database_) return;
  // If writing "a" fails, setting "b" next sends both through ReplaceAll. Once that succeeds,
  // later changes write a single row again.
  Track(fileBehind_ ? database_->ReplaceAll(values_)
                    : database_->Write(entry->first, entry->second));
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (!database_) return;
  Track(fileBehind_ ? database_->ReplaceAll(values_) : database_->DeleteAll());
}

// Logs the first failure of a run of failures and the recovery after it, never each write.
void PrefsStore::Track(const PrefsWriteStatus& status) {
  // While the flag is set, Set and DeleteAll write only through ReplaceAll, so one success means
  // the file matches the whole map.
  if (status.Ok() && fileBehind_) {
    fileBehind_ = false;
    Log("settings store " + file_.string() + " is written again; it holds every change");
  } else if (!status.Ok() && !fileBehind_) {
    fileBehind_ = true;
    LogError("cannot write the settings store " + file_.string() + " (" + status.failure +
             "); changes are kept in memory, and every later change tries to write them all");
  }
}

// The fallback is created on the first call made with no store installed. Values set in it are not
// carried over to a store installed later, but show again once that one is uninstalled.
PrefsStore& Prefs::Current() {
  if (installed_) return *installed_;
  static const std::unique_ptr<PrefsStore> fallback = PrefsStore::InMemory();
  return *fallback;
}

}  // namespace engine
