#pragma once
// The system clipboard's text. Reached through Platform; the window layer installs one backed
// by the real clipboard, which MemoryClipboard stands in for until then.

#include <string>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard();
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

// Holds the text inside this process only.
class MemoryClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
