#include "game/ui/widgets/HyperLinkOpener.h"

#include <cctype>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/RichTextLinks.h"

namespace {

bool IsHttps(const std::string& url) {
  const std::string scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

}  // namespace

void HyperLinkOpener::Awake() { _text = GetComponent<engine::Text>(); }

void HyperLinkOpener::OnPointerClick(engine::PointerEventData& data) {
  if (!_text || !_text->richText) return;
  const engine::RectTransform* rect = _text->GetRectTransform();
  if (!rect) return;
  const engine::Vector3 local = rect->InverseTransformPoint(data.position);
  const engine::Rect box = rect->GetRect();
  const auto link =
      RichTextLinks::FindLinkAt(_text->GetText(), _text->fontSize, {local.x - box.xMin(), box.yMax() - local.y});
  if (!link) return;
  if (IsHttps(*link)) {
    engine::Application::OpenURL(*link);
  } else {
    engine::Log::Warning("HyperLinkOpener: only https links are opened; ignored \"" + *link + "\".");
  }
}
