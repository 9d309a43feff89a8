#pragma once
// Log capture, a shared call record and vector comparisons for the engine core tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "support/log_capture.h"

namespace core_test {

using test_support::LogCapture;

inline constexpr float kFrameSeconds = 1.0f / 60;

// The calls that test components report, in order, as "who:what".
class CallRecord {
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static void Add(const std::string& who, const std::string& what) { Calls().push_back(who + ":" + what); }
  static void Clear() { Calls().clear(); }
  // The calls made since the last Take, then forgets them.
  static std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(Calls());
    return taken;
  }
};

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  const glm::vec3 gap = glm::abs(actual - expected);
  if (gap.x <= tolerance && gap.y <= tolerance && gap.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

// Two rotations are the same when they turn every axis alike (q and -q included).
inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float tolerance = 1e-4f) {
  for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
    auto result = Near(actual * axis, expected * axis, tolerance);
    if (!result) return result << " turning axis (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace core_test
