/*
 * Joins subject and text into one message for the borrowed clipboard: "Hi" and "Yo" become "Hi", a
 * line break, "Yo".
 */
#include "engine/platform/share.h"

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace engine {

void DesktopShareService::ShareText(const ShareRequest& request) {
  clipboard_.SetText(request.subject.empty() ? request.text : request.subject + "\n" + request.text);
  Log("copied to the clipboard for sharing: subject " + JsonQuote(request.subject) + ", text " +
      JsonQuote(request.text));
}

}  // namespace engine
