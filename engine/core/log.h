#pragma once
// The engine log: every diagnostic of the game and the engine goes through here.
//
// Each message is mirrored to stderr and, once OpenLogFile has succeeded, appended to the log
// file. Listeners (an on-screen console, the scenario console's `expect log`) subscribe to the
// message event. Main thread only; listeners must not subscribe or unsubscribe from inside a
// callback.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

struct LogMessage {
  LogSeverity severity = LogSeverity::Info;
  std::string text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogSeverity severity, std::string_view text);

using LogListener = std::function<void(const LogMessage&)>;
using LogListenerId = int;

// Returns an id for UnsubscribeLog. The listener is called after the message reached stderr.
LogListenerId SubscribeLog(LogListener listener);
void UnsubscribeLog(LogListenerId id);

// Appends to `path` from now on (creating the folder). On failure the log goes on to stderr
// only and says so; the result tells the caller whether the file is in use.
bool OpenLogFile(const std::filesystem::path& path);
void CloseLogFile();

// Turns the stderr mirror off or on (the benchmarks keep their output clean with it).
void SetLogToStderr(bool enabled);

}  // namespace engine
