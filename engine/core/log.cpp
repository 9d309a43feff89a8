/*
 * Sends each message to stderr and an append-mode file, whichever are in use, then to the
 * listeners in the order they subscribed. The switches, the file and the listeners sit in one
 * LogState built on first use, so logging needs no setup call. LogWarning and LogError only pick a
 * severity and end in the same Log.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace engine {
namespace {

struct Listener {
  LogListenerId id;
  LogListener callback;
};

struct LogState {
  std::vector<Listener> listeners;
  LogListenerId nextId = 1;
  std::ofstream file;
  bool toStderr = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "";
    case LogSeverity::Warning: return "warning: ";
    case LogSeverity::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log(LogSeverity severity, std::string_view text) {
  LogState& state = State();
  if (state.toStderr) std::cerr << Prefix(severity) << text << '\n';
  // Flushing each line means messages written before a crash have already left the stream's
  // buffer.
  if (state.file.is_open()) state.file << Prefix(severity) << text << '\n' << std::flush;
  LogMessage message{severity, std::string(text)};
  // Copy so a listener that logs in turn cannot invalidate the walk.
  const std::vector<Listener> listeners = state.listeners;
  for (const Listener& listener : listeners) listener.callback(message);
}

void Log(std::string_view text) { Log(LogSeverity::Info, text); }
void LogWarning(std::string_view text) { Log(LogSeverity::Warning, text); }
void LogError(std::string_view text) { Log(LogSeverity::Error, text); }

LogListenerId SubscribeLog(LogListener listener) {
  LogState& state = State();
  // Ids count up from 1 and are not handed out twice, so a stale id removes nothing.
  const LogListenerId id = state.nextId++;
  state.listeners.push_back({id, std::move(listener)});
  return id;
}

void UnsubscribeLog(LogListenerId id) {
  auto& listeners = State().listeners;
  std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

bool OpenLogFile(const std::filesystem::path& path) {
  LogState& state = State();
  // An open stream refuses a second open, so the old file is closed first.
  state.file.close();
  std::error_code error;
  // A failure here is ignored, as with a bare file name that has no parent; the open below
  // decides.
  std::filesystem::create_directories(path.parent_path(), error);
  state.file.open(path, std::ios::app);
  if (!state.file.is_open()) {
    LogWarning("cannot open the log file " + path.string() + "; logging to stderr only");
    return false;
  }
  return true;
}

void CloseLogFile() { State().file.close(); }

void SetLogToStderr(bool enabled) { State().toStderr = enabled; }

}  // namespace engine
