#include "app/options.h"

#include <charconv>

namespace lintas::app {

std::string UsageText() {
  return "usage: lintas [options]\n"
         "  --headless          run without a window, at a fixed frame time, as fast as possible\n"
         "  --script FILE       (with --headless) run a scenario script; exit 0 when every\n"
         "                      expectation held, else print FILE:LINE failures and exit 1\n"
         "  --scene NAME        start in this scene instead of the start scene\n"
         "  --frames N          stop after N frames\n"
         "  --dt SECONDS        headless frame time (default 1/60)\n"
         "  --prefs PATH        use this settings file\n"
         "  --memory-prefs      keep the settings in memory only\n"
         "  --help              show this text\n"
         "Saves and the log live in $LINTAS_HOME, else $XDG_DATA_HOME/lintas, else ~/.local/share/lintas.\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--headless") options.headless = true;
    else if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--memory-prefs") options.memoryPrefs = true;
    else if (arg == "--script") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.scriptPath = *v;
    } else if (arg == "--prefs") {
      const std::string* v = value("a path");
      if (!v) return std::nullopt;
      options.prefsPath = *v;
    } else if (arg == "--scene") {
      const std::string* v = value("a scene name");
      if (!v) return std::nullopt;
      options.scene = *v;
    } else if (arg == "--frames") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), options.frames);
      if (ec != std::errc() || ptr != v->data() + v->size() || options.frames < 0) {
        *error = "--frames needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--dt") {
      const std::string* v = value("seconds");
      if (!v) return std::nullopt;
      auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), options.frameSeconds);
      if (ec != std::errc() || ptr != v->data() + v->size() || !(options.frameSeconds > 0.0f)) {
        *error = "--dt needs a frame time above 0 seconds, not '" + *v + "'";
        return std::nullopt;
      }
    } else {
      *error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (!options.scriptPath.empty() && !options.headless) {
    *error = "--script runs only with --headless";
    return std::nullopt;
  }
  if (options.memoryPrefs && !options.prefsPath.empty()) {
    *error = "--prefs and --memory-prefs cannot be used together";
    return std::nullopt;
  }
  return options;
}

}  // namespace lintas::app
