/*
 * Writes text and sprite under separate checks, so either target may be absent.
 */
#include "game/ui/widgets/TextAndImageSetter.h"

void TextAndImageSetter::Set(const std::string& text, const std::string& sprite) {
  if (_text) _text->SetText(text);
  if (_image) _image->sprite = sprite;
}
