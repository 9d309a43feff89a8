/*
 * The constructor subscribes a callback that appends each message's text, the destructor
 * unsubscribes it, and the queries read the list in order of arrival.
 */
#pragma once
// Records every log message while it lives.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture()
      : id_(engine::SubscribeLog([this](const engine::LogMessage& m) { messages_.push_back(m.text); })) {}
  ~LogCapture() { engine::UnsubscribeLog(id_); }
  // The callback holds this object's address, and a copy would unsubscribe the same id a second
  // time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const { return messages_; }
  bool Empty() const { return messages_.empty(); }
  int CountContaining(std::string_view part) const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [&](const std::string& m) { return m.find(part) != std::string::npos; }));
  }
  bool Contains(std::string_view part) const { return CountContaining(part) > 0; }

 private:
  // Declared before id_ so the list exists when the subscription starts.
  std::vector<std::string> messages_;
  engine::LogListenerId id_;
};

}  // namespace test_support
