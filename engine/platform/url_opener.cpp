/*
 * Decides which addresses may be opened and hands the accepted ones to xdg-open through the
 * launcher. OpenUrl applies IsOpenableUrl before launching anything, and each way of failing ends
 * in one warning and false.
 */
#include "engine/platform/url_opener.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
           return expected == (actual >= 'A' && actual <= 'Z' ? static_cast<char>(actual - 'A' + 'a') : actual);
         });
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// A refused address may hold a line break; quoted, it cannot fake a log line of its own.
std::string Printable(const std::string& url) { return HasControlCharacter(url) ? JsonQuote(url) : url; }

// What the log line says about a launch that did not start.
std::string LaunchFailure(const LaunchResult& result) {
  // A missing program gets its own wording; for other failures `error` is read as an errno value.
  if (result.status == LaunchStatus::ProgramNotFound) return "no program to open it (xdg-open is not installed)";
  return std::string("xdg-open could not be started (") + std::strerror(result.error) + ")";
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (HasControlCharacter(url)) return false;
  for (std::string_view prefix : {"http://", "https://", "market:"}) {
    if (StartsWithIgnoringCase(url, prefix) && url.size() > prefix.size()) return true;
  }
  return false;
}

bool DesktopUrlOpener::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    LogWarning("could not open URL " + Printable(url) + ": only http, https and market addresses are opened");
    return false;
  }
  const LaunchResult result = launcher_({"xdg-open", url});
  if (result.status == LaunchStatus::Started) return true;
  // This address passed the check and holds no control character, so it can be logged as it is.
  LogWarning("could not open URL " + url + ": " + LaunchFailure(result));
  return false;
}

}  // namespace engine
