#pragma once
// AudioClip: a handle to one sound asset. Copies share the asset, as the many sources of a
// scene share one click sound; the empty handle plays nothing.
//
// Only the name and the file are known for now. The samples are the backend's business: it
// reads the file when the clip is first played.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  // A clip for the sound file at `path`, named `name`, or the file's name without its
  // extension when `name` is empty. The file is not opened here.
  static AudioClip FromFile(const std::filesystem::path& path, std::string name = {});

  explicit operator bool() const { return asset_ != nullptr; }
  // Empty for the empty handle.
  const std::string& name() const;
  const std::filesystem::path& path() const;
  // The same asset, not merely the same file.
  bool operator==(const AudioClip& other) const { return asset_ == other.asset_; }

 private:
  struct Asset {
    std::string name;
    std::filesystem::path path;
  };
  std::shared_ptr<const Asset> asset_;
};

}  // namespace engine
