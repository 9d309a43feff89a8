#pragma once
// The settings store: 32-bit ints, 32-bit floats and UTF-8 strings by case-sensitive key.
//
// Promises:
// - Reads come from memory and do not allocate (except GetString's returned copy).
// - Every write is committed to the SQLite file before the call returns (WAL journal,
//   synchronous=NORMAL), so a killed process loses no write that had returned. There is no
//   flush call because none is needed.
// - A key holds one type at a time: writing another type replaces it, and reading it as a
//   different type gives the default, as if absent (HasKey still says true).
// - Nothing here fails towards the caller. A file that is not a valid store is renamed to
//   "<name>.corrupt-<local time>" (never deleted) and a fresh store started; a file or folder
//   that cannot be used leaves the store in memory only. A write that fails at run time keeps
//   the value in memory and is retried with the next change. Each of these is logged once, with
//   the full path and SQLite's message.
//
// Threads: main thread only, like the rest of the engine.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.h"

namespace engine {

class PrefsDatabase;
struct PrefsWriteStatus;

class PrefsStore {
 public:
  // Opens `file`, creating it and its folder when absent; never returns null.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefsStore> InMemory();

  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;
  // Uninstalls itself from Prefs if it is the store in use there.
  ~PrefsStore();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // Erases every key, in memory and in the file, in one transaction.
  void DeleteAll();

  // False when the store lives in memory only (InMemory, or a file that could not be used).
  bool IsPersistent() const { return database_ != nullptr; }
  // The absolute path of the store file; empty for InMemory.
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  PrefsStore(std::filesystem::path file, std::unique_ptr<PrefsDatabase> database,
             PrefValues values);
  static std::unique_ptr<PrefsStore> MemoryOnly(std::filesystem::path file,
                                                std::string_view reason);

  void Set(std::string_view key, PrefValue value);
  void Track(const PrefsWriteStatus& status);

  std::filesystem::path file_;
  std::unique_ptr<PrefsDatabase> database_;  // null when in memory only
  PrefValues values_;
  // A write failed, so the file lacks some of values_; the next change rewrites it whole.
  bool fileBehind_ = false;
};

// The class-wide settings the game calls (Prefs::GetInt("Currency")). Forwards to the store
// installed with Use; with none installed, to a process-wide in-memory store.
class Prefs {
 public:
  // Not owned: the store stays installed until Use(nullptr) or until it is destroyed.
  static void Use(PrefsStore* store) { installed_ = store; }
  static PrefsStore& Current();

  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Current().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Current().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Current().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
  }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }

 private:
  friend class PrefsStore;
  static inline PrefsStore* installed_ = nullptr;
};

}  // namespace engine
