#pragma once
// A text element. Rich-text tags are kept as they are written: nothing is laid
// out or drawn, so callers and tests read exactly what was set.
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

 private:
  std::string text_;
};

}  // namespace engine
