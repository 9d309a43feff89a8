#pragma once
// Temporary folders, log capture and file helpers shared by the settings store tests.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace prefs_test {

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lintas-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Every entry of the folder whose name contains `part`.
  std::vector<std::filesystem::path> EntriesContaining(std::string_view part) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().find(part) != std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

 private:
  std::filesystem::path path_;
};

// Records every log message while it lives.
class LogCapture {
 public:
  LogCapture()
      : id_(engine::SubscribeLog(
            [this](const engine::LogMessage& message) { messages_.push_back(message.text); })) {}
  ~LogCapture() { engine::UnsubscribeLog(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }
  int CountContaining(std::string_view text) const {
    int count = 0;
    for (const std::string& message : messages_) count += message.find(text) != std::string::npos;
    return count;
  }

 private:
  std::vector<std::string> messages_;
  engine::LogListenerId id_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
