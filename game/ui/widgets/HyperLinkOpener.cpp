/*
 * A click is converted into the label's local space, re-measured from the rectangle's top-left
 * corner and looked up by RichTextLinks::FindLinkAt; the id found must pass IsHttps to be opened.
 */
#include "game/ui/widgets/HyperLinkOpener.h"

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/Parse.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/RichTextLinks.h"

namespace {

bool IsHttps(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  return url.size() > scheme.size() && engine::Strings::EqualsIgnoreCase(std::string_view(url).substr(0, scheme.size()), scheme);
}

}  // namespace

void HyperLinkOpener::Awake() { _text = GetComponent<engine::Text>(); }

void HyperLinkOpener::OnPointerClick(engine::PointerEventData& data) {
  if (!_text || !_text->richText) return;
  const engine::RectTransform* rect = _text->GetRectTransform();
  if (!rect) return;
  const engine::Vector3 local = rect->InverseTransformPoint(data.position);
  const engine::Rect box = rect->GetRect();
  // FindLinkAt measures y downwards, hence the subtraction from yMax: with yMax 50, a local y of
  // 20 becomes 30.
  const auto link =
      RichTextLinks::FindLinkAt(_text->GetText(), _text->fontSize, {local.x - box.xMin(), box.yMax() - local.y});
  if (!link) return;
  if (IsHttps(*link)) {
    engine::Application::OpenURL(*link);
  } else {
    engine::Log::Warning("HyperLinkOpener: only https links are opened; ignored \"" + *link + "\".");
  }
}
