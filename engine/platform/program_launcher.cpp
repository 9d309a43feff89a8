#include "engine/platform/program_launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

bool IsExecutableFile(const std::filesystem::path& candidate) {
  std::error_code error;
  return std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0;
}

// Resolved before fork: the child may only make async-signal-safe calls, and a PATH search
// allocates. Empty PATH entries (the working directory) are skipped on purpose.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? std::optional(name) : std::nullopt;
  const char* pathVariable = std::getenv("PATH");
  std::string_view searchPath = pathVariable && *pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  while (!searchPath.empty()) {
    const std::size_t colon = std::min(searchPath.find(':'), searchPath.size());
    const std::string_view folder = searchPath.substr(0, colon);
    searchPath.remove_prefix(std::min(colon + 1, searchPath.size()));
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (IsExecutableFile(candidate)) return candidate.string();
  }
  return std::nullopt;
}

void ReportError(int reportFd, int error) {
  if (::write(reportFd, &error, sizeof error) < 0) {
    // Nobody is left to tell; the parent then sees the launch as started.
  }
}

// Everything above stderr except the error report, whose close-on-exec flag tells the parent
// that exec succeeded.
void CloseInheritedDescriptors(int reportFd, int openMax) {
  const bool closedBelow = reportFd == 3 || ::close_range(3, static_cast<unsigned>(reportFd) - 1, 0) == 0;
  const bool closedAbove = ::close_range(static_cast<unsigned>(reportFd) + 1, ~0U, 0) == 0;
  if (closedBelow && closedAbove) return;
  for (int fd = 3; fd < openMax; ++fd) {
    if (fd != reportFd) ::close(fd);
  }
}

[[noreturn]] void RunGrandchild(const char* program, char* const* args, int reportFd, int openMax) {
  const int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0 && devNull != STDIN_FILENO) {
    ::dup2(devNull, STDIN_FILENO);
    ::close(devNull);
  }
  CloseInheritedDescriptors(reportFd, openMax);
  ::execv(program, args);
  ReportError(reportFd, errno);
  ::_exit(127);
}

// The middle process exists only so that the program is not our child: it forks the program
// and exits at once, so waiting for it is short and the program is adopted by init.
[[noreturn]] void RunMiddle(const char* program, char* const* args, int reportFd, int openMax) {
  ::setsid();
  const pid_t grandchild = ::fork();
  if (grandchild == 0) RunGrandchild(program, args, reportFd, openMax);
  if (grandchild < 0) ReportError(reportFd, errno);
  ::_exit(grandchild < 0 ? 1 : 0);
}

LaunchResult FailedWith(int error) { return {LaunchStatus::Failed, error}; }

}  // namespace

LaunchResult LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return FailedWith(EINVAL);
  const std::optional<std::string> program = FindProgram(argv[0]);
  if (!program) return {LaunchStatus::ProgramNotFound, ENOENT};

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
  args.push_back(nullptr);
  const long openMaxValue = ::sysconf(_SC_OPEN_MAX);
  const int openMax = openMaxValue > 0 && openMaxValue < 65536 ? static_cast<int>(openMaxValue) : 65536;

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return FailedWith(errno);
  // Kept above stderr so that redirecting stdin in the child cannot land on it.
  const int reportFd = ::fcntl(pipeFds[1], F_DUPFD_CLOEXEC, 3);
  ::close(pipeFds[1]);
  if (reportFd < 0) {
    const int error = errno;
    ::close(pipeFds[0]);
    return FailedWith(error);
  }

  const pid_t middle = ::fork();
  if (middle == 0) {
    ::close(pipeFds[0]);
    RunMiddle(program->c_str(), args.data(), reportFd, openMax);
  }
  const int forkError = errno;
  ::close(reportFd);
  if (middle < 0) {
    ::close(pipeFds[0]);
    return FailedWith(forkError);
  }

  // End of file: every copy of the report's write end is gone, so exec succeeded.
  int childError = 0;
  ssize_t got = 0;
  do {
    got = ::read(pipeFds[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof childError)) return FailedWith(childError);
  return {LaunchStatus::Started, 0};
}

}  // namespace engine
