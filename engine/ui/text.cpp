/*
 * Registers the label's own fields by name, then leaves the shared graphic ones to
 * DescribeGraphic.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::Describe(ClassBuilder<Text>& c) {
  c.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap);
  DescribeGraphic(c);
}

}  // namespace engine
