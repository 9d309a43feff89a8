/*
 * Wraps a name and path in one shared, immutable asset, with empty answers for an empty handle.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip AudioClip::FromFile(const std::filesystem::path& path, std::string name) {
  AudioClip clip;
  if (name.empty()) name = path.stem().string();
  clip.asset_ = std::make_shared<const Asset>(Asset{std::move(name), path});
  return clip;
}

const std::string& AudioClip::name() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return asset_ ? asset_->name : none;
}

const std::filesystem::path& AudioClip::path() const {
  static const std::filesystem::path none;
  return asset_ ? asset_->path : none;
}

}  // namespace engine
