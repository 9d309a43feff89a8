#pragma once
// Frame-time figures of the render benchmark (`lintas --bench-render SCENE`).

#include <string>
#include <vector>

namespace lintas::app {

struct FrameFigures {
  double framesPerSecond = 0.0;
  double medianMs = 0.0;
  double p95Ms = 0.0;
};

// From the wall-clock time of each frame, in seconds. Empty input gives zeros.
FrameFigures SummariseFrames(std::vector<double> seconds);
std::string FormatFigures(const std::string& scene, const FrameFigures& figures, int drawCalls, int frames);

}  // namespace lintas::app
