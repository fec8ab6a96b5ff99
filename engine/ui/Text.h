#pragma once
// A text element. Rich-text tags are kept as they are written: nothing is laid
// out or drawn, so callers and tests read exactly what was set.
#include <cstdint>
#include <map>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize = 36;
  Alignment alignment = Alignment::Center;
  bool richText = true;
  // Drawn lines longer than the rectangle break between words; otherwise a
  // line stays whole and the text shrinks to fit.
  bool wordWrap = false;

  // The sprites that rich text's sprite tag "<sprite=N>" shows inline, by
  // index: the text renderer's sprite sheet, one for every text. The game
  // fills it from its data; an index it does not name shows nothing. Emptied
  // between tests.
  static void SetInlineSprites(std::map<int32_t, std::string> sprites);
  // The sprite name at `index`, or null.
  static const std::string* InlineSprite(int32_t index);

 private:
  std::string text_;
};

}  // namespace engine
