/*
 * Registers the text component's fields and checks them when one is read: the colour must pass
 * UiColor's check and the font must be a plain name with a file behind it.
 */
#include "platform/ui/Text.h"

#include <filesystem>

#include "platform/reflect/TypeBuilder.h"
#include "platform/resources/Resources.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiColor.h"

namespace sw {

SW_DEFINE_TYPE(Text, "Text")

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text_);
  t.Field("fontSize", &Text::fontSize_);
  t.Field("color", &Text::color_);
  t.Field("alignment", &Text::alignment_);
  t.Field("font", &Text::font_);
  t.Check(+[](const Text& text, ReadContext& ctx) {
    UiColor::Check(text.color_, "color", ctx);
    // Opened after the colour check, so that only the failures below are reported under "font".
    ReadContext::Scope at(ctx, "font");
    // The name as Json, for the failure messages to show what was found.
    const Json got = text.font_;
    if (!Resources::IsSafeName(text.font_)) ctx.Fail("a font's name", &got);
    // Without a resource folder bound there is nothing to look in; the batcher reports a missing file then.
    if (const Resources* resources = Resources::Bound(); resources != nullptr) {
      const std::filesystem::path file =
          FontAtlas::FontPath(FontAtlas::FontsDir(resources->GetAssetsDir()), text.font_);
      if (!std::filesystem::is_regular_file(file)) ctx.Fail("a font in " + file.parent_path().string(), &got);
    }
  });
}

}  // namespace sw
