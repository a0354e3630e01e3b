#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/math/Color.h"
#include "platform/reflect/EnumInfo.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Where text sits in its element's rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumInfo<TextAlignment> {
  static constexpr std::pair<TextAlignment, std::string_view> kValues[] = {
      {TextAlignment::UpperLeft, "UpperLeft"},       {TextAlignment::UpperCenter, "UpperCenter"},
      {TextAlignment::UpperRight, "UpperRight"},     {TextAlignment::MiddleLeft, "MiddleLeft"},
      {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
      {TextAlignment::LowerLeft, "LowerLeft"},       {TextAlignment::LowerCenter, "LowerCenter"},
      {TextAlignment::LowerRight, "LowerRight"}};
};

// A line or block of text in its element's rectangle: lines wrap at spaces to the rectangle's width, and a
// line break in the text starts a new line. The font is a .ttf in the assets' fonts folder, by name.
class Text : public Behaviour {
  SW_TYPE(Text, Behaviour)

  static void Describe(TypeBuilder<Text>& t);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int GetFontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  TextAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  const std::string& GetFont() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

  static constexpr const char* kDefaultFont = "DejaVuSans";

 private:
  std::string text_;
  int fontSize_ = 40;  // canvas units
  Color color_{0.0f, 0.0f, 0.0f, 1.0f};
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  std::string font_ = kDefaultFont;
};

}  // namespace sw
