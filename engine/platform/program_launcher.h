#pragma once
// Starts another program without a shell and without waiting for it.
//
// The arguments reach the program exactly as given, one element each: no word splitting, no
// globbing, no `$(...)`, whatever characters they hold. The program runs detached (its own
// session, reparented to init), so it never becomes a zombie of ours and may outlive us; it
// inherits no descriptor of ours beyond stdin, stdout and stderr (stdin is /dev/null).

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LaunchStatus {
  Started,          // the program's image was loaded; what it does next is its own affair
  ProgramNotFound,  // no executable file by that name (on PATH, when the name has no '/')
  Failed,           // the program was found but could not be started; see `error`
};

struct LaunchResult {
  LaunchStatus status = LaunchStatus::Failed;
  int error = 0;  // errno of the failing step, 0 when started
};

// argv[0] is the program: a path, or a name looked up on PATH. An empty argv fails.
LaunchResult LaunchDetached(const std::vector<std::string>& argv);

// How a service starts programs, so a test can stand in for the real thing.
using ProgramLauncher = std::function<LaunchResult(const std::vector<std::string>& argv)>;

}  // namespace engine
