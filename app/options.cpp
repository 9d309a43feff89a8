/*
 * Turns command-line words into checked options and supplies the usage text. `ParseOptions` reads
 * the words left to right over a set of defaults, then checks combinations once all are known, so
 * the order of options doesn't matter. The first problem ends parsing with a message in `error`
 * and no options.
 */
#include "app/options.h"

#include <charconv>

namespace lintas::app {

std::string UsageText() {
  return "usage: lintas [options]\n"
         "  (no options)        open the game window\n"
         "  --headless          run without a window, at a fixed frame time, as fast as possible\n"
         "  --script FILE       run a scenario script (headless unless --window); exit 0 when\n"
         "                      every expectation held, else print FILE:LINE failures and exit 1\n"
         "  --window            run the script in a window, drawing every frame\n"
         "  --screenshot PATH   (window) write a PNG of the last frame: after --frames N frames\n"
         "                      (default 1) or after the script, then quit\n"
         "  --bench-render SCENE  draw SCENE for --frames N frames (default 600) without vsync and\n"
         "                      print frames per second, median and 95th-percentile frame times\n"
         "                      and draw calls\n"
         "  --mouse-as-touch    the left mouse button is a finger on the screen, not a mouse\n"
         "  --scene NAME        start in this scene instead of the start scene\n"
         "  --frames N          stop after N frames\n"
         "  --dt SECONDS        headless frame time (default 1/60)\n"
         "  --prefs PATH        use this settings file\n"
         "  --memory-prefs      keep the settings in memory only\n"
         "  --help              show this text\n"
         "Saves and the log live in $LINTAS_HOME, else $XDG_DATA_HOME/lintas, else ~/.local/share/lintas.\n";
}

// `error` must point at a string and is written only on failure. A repeated option overwrites the
// earlier value, and `--help` doesn't stop parsing, so a later unknown word still fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the option's value and moves `i` onto it, so the loop doesn't read it
    // as an option. Whatever follows is accepted: in `--script --window` the file is named
    // `--window`. The pointer refers into `args` and isn't a copy.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--headless") options.headless = true;
    else if (arg == "--window") options.window = true;
    else if (arg == "--mouse-as-touch") options.mouseAsTouch = true;
    else if (arg == "--screenshot") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.screenshotPath = *v;
    } else if (arg == "--bench-render") {
      const std::string* v = value("a scene name");
      if (!v) return std::nullopt;
      options.benchScene = *v;
    }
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
      // Parses straight into the option. The end check refuses `10x`, and the sign check keeps the
      // default -1, meaning no limit, from being given by hand.
      auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), options.frames);
      if (ec != std::errc() || ptr != v->data() + v->size() || options.frames < 0) {
        *error = "--frames needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--dt") {
      const std::string* v = value("seconds");
      if (!v) return std::nullopt;
      auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), options.frameSeconds);
      // Written as a negated comparison so that NaN, which `from_chars` can produce, is refused
      // along with 0 and negative values.
      if (ec != std::errc() || ptr != v->data() + v->size() || !(options.frameSeconds > 0.0f)) {
        *error = "--dt needs a frame time above 0 seconds, not '" + *v + "'";
        return std::nullopt;
      }
    } else {
      *error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // `--screenshot` and `--bench-render` ask for a window without setting `options.window`, so all
  // three are tested.
  const bool wantsWindow = options.window || !options.screenshotPath.empty() || !options.benchScene.empty();
  if (options.headless && wantsWindow) {
    *error = "--headless cannot be used with --window, --screenshot or --bench-render";
    return std::nullopt;
  }
  if (!options.scriptPath.empty() && !options.benchScene.empty()) {
    *error = "--script and --bench-render cannot be used together";
    return std::nullopt;
  }
  // A script is a test: headless unless a window is asked for.
  if (!options.scriptPath.empty() && !wantsWindow) options.headless = true;
  // `OpenPrefs` looks at the memory flag first, so without this check a given path would be
  // silently ignored.
  if (options.memoryPrefs && !options.prefsPath.empty()) {
    *error = "--prefs and --memory-prefs cannot be used together";
    return std::nullopt;
  }
  return options;
}

}  // namespace lintas::app
