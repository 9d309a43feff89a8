/*
 * Reduces a run's frame times to frames per second, median and 95th percentile, and formats them
 * as one line.
 */
#include "app/render_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace lintas::app {

FrameFigures SummariseFrames(std::vector<double> seconds) {
  FrameFigures f;
  if (seconds.empty()) return f;
  const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
  std::sort(seconds.begin(), seconds.end());
  // Nearest-rank percentile over the sorted times: with 10 frames, 0.5 gives ceil(5) - 1 = index 4
  // and 0.95 gives ceil(9.5) - 1 = index 9, the slowest.
  const auto at = [&](double q) {
    const std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(seconds.size()))) - 1;
    return seconds[std::min(i, seconds.size() - 1)];
  };
  f.framesPerSecond = total > 0.0 ? static_cast<double>(seconds.size()) / total : 0.0;
  f.medianMs = at(0.5) * 1000.0;
  f.p95Ms = at(0.95) * 1000.0;
  return f;
}

std::string FormatFigures(const std::string& scene, const FrameFigures& f, int drawCalls, int frames) {
  char line[256];
  std::snprintf(line, sizeof line, "%s: %d frames, %.1f frames/s, median %.2f ms, 95th percentile %.2f ms, %d draw calls\n",
                scene.c_str(), frames, f.framesPerSecond, f.medianMs, f.p95Ms, drawCalls);
  return line;
}

}  // namespace lintas::app
