#include "engine/window/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/SpriteArt.h"
#include "engine/window/TextDrawer.h"

namespace engine {
namespace {

constexpr SDL_Color kBackground{30, 32, 38, 255};

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Dark text on a light shape, light text on a dark one.
Color LabelColor(Color behind, float alpha) {
  float luminance = 0.299f * behind.r + 0.587f * behind.g + 0.114f * behind.b;
  return luminance > 0.55f ? Color{0.08f, 0.08f, 0.1f, alpha} : Color{1, 1, 1, alpha};
}

float LabelPixels(const SDL_FRect& box) { return std::clamp(box.h * 0.3f, 10.0f, 22.0f); }

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  if (a.w < 0) {
    out = b;
    return true;
  }
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

SDL_Rect Enclosing(const SDL_FRect& box) {
  int x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
  return {x0, y0, static_cast<int>(std::ceil(box.x + box.w)) - x0, static_cast<int>(std::ceil(box.y + box.h)) - y0};
}

const SortingGroup* SortingGroupAbove(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* group = t->GetGameObject().GetComponent<SortingGroup>(); group && group->Enabled()) return group;
  return nullptr;
}

// A copy of a template is named after it: a piece's art is the template's name.
std::string_view PieceArt(std::string_view objectName) {
  constexpr std::string_view kCopy = "(Clone)";
  if (objectName.ends_with(kCopy)) objectName.remove_suffix(kCopy.size());
  return objectName;
}

// The main camera; a scene without one is seen through its first enabled camera.
const Camera* WorldCamera() {
  if (const Camera* main = Camera::main()) return main;
  for (const Camera* camera : Camera::allCameras())
    if (camera->IsActiveAndEnabled()) return camera;
  return nullptr;
}

// SDL's software renderer draws into the window's own pixels, which stay as
// they are when shown; another renderer's output is undefined after each showing.
bool KeepsOutput(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, TextDrawer& text, SpriteArt& art)
    : renderer_(renderer), text_(text), art_(art), keepsOutput_(KeepsOutput(renderer)) {}

Color SceneDrawer::SpriteColor(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // A hue from the name, with saturation and value kept where labels stay readable.
  float hue = static_cast<float>(h % 360) / 60.0f;
  float s = 0.45f + static_cast<float>((h >> 9) % 30) / 100.0f;
  float v = 0.7f + static_cast<float>((h >> 17) % 25) / 100.0f;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

void SceneDrawer::Collect() {
  world_.clear();
  canvases_.clear();
  scopes_.clear();
  items_.clear();
  int32_t sequence = 0;
  for (GameObject* object : detail::AllGameObjects()) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
    const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
    if (sprite && sprite->Enabled()) {
      const SortingGroup* group = SortingGroupAbove(*object);
      world_.push_back({object, sprite, nullptr, group ? group->sortingOrder : sprite->sortingOrder, sequence++});
      continue;
    }
    // A piece of the board exists as its collider alone: draw that, under
    // every sprite. An object drawn by its renderers is left to them.
    const Collider2D* collider = object->GetComponent<Collider2D>();
    if (collider && collider->Enabled() && !object->GetComponentInChildren<Renderer>())
      world_.push_back({object, nullptr, collider, INT32_MIN, sequence++});
  }
  for (Canvas* canvas : Canvas::RootCanvases()) {
    if (!canvas->GetGameObject().ActiveInHierarchy()) continue;
    CanvasItems entry{canvas, scopes_.size(), 0, items_.size(), 0};
    scopes_.push_back({nullptr, nullptr, -1});
    CollectUi(canvas->GetGameObject(), static_cast<int32_t>(entry.firstScope));
    entry.endScope = scopes_.size();
    entry.endItem = items_.size();
    canvases_.push_back(entry);
  }
  alpha_.resize(scopes_.size());
  clip_.resize(scopes_.size());
  collectedAt_ = GameObject::HierarchyChanges();
}

void SceneDrawer::CollectUi(GameObject& object, int32_t scope) {
  if (object.IsDestroyed() || !object.ActiveSelf()) return;
  const Graphic* graphic = nullptr;
  const ScrollRect* scroll = nullptr;
  const Component* transform = &object.GetTransform();
  for (const auto& c : object.Components()) {
    if (c.get() == transform || c->IsDestroyed()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
      if (!graphic && g->Enabled()) graphic = g;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) {
      scopes_.push_back({group, nullptr, scope});
      scope = static_cast<int32_t>(scopes_.size() - 1);
    } else if (auto* s = dynamic_cast<const ScrollRect*>(c.get()); s && s->Enabled()) {
      scroll = s;
    }
  }
  if (const RectTransform* rect = graphic ? graphic->GetRectTransform() : nullptr)
    items_.push_back({dynamic_cast<const Image*>(graphic), dynamic_cast<const Text*>(graphic), rect, scope});
  if (const RectTransform* view = scroll ? scroll->ViewRect() : nullptr) {
    scopes_.push_back({nullptr, view, scope});
    scope = static_cast<int32_t>(scopes_.size() - 1);
  }
  for (Transform* child : object.GetTransform().Children()) CollectUi(child->GetGameObject(), scope);
}

bool SceneDrawer::Draw() {
  if (collectedAt_ != GameObject::HierarchyChanges()) Collect();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (width != width_ || height != height_) kept_ = false;
  width_ = width;
  height_ = height;
  frame_.Clear();
  DrawWorld();
  // Sorting orders may change without touching the hierarchy; an insertion
  // sort keeps equal orders in the order they were enabled, and allocates nothing.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1].canvas->SortingOrder() > canvases_[j].canvas->SortingOrder(); --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (const CanvasItems& canvas : canvases_) DrawCanvas(canvas);
  text_.EndFrame();
  art_.EndFrame();
  // A raster freed for another size may have been one the last drawing
  // copied, and its address may have come back with other pixels. (Text
  // textures are freed only long after they were last drawn.)
  if (art_.Freed() != artFreed_) kept_ = false;
  artFreed_ = art_.Freed();
  SDL_Rect region;
  const DrawList::Difference difference =
      kept_ ? frame_.Compare(shown_, {0, 0, width_, height_}, region) : DrawList::Difference::Whole;
  if (difference != DrawList::Difference::None)
    frame_.Draw(renderer_, kBackground, difference == DrawList::Difference::Region ? &region : nullptr);
  std::swap(frame_, shown_);
  kept_ = keepsOutput_;
  return difference != DrawList::Difference::None;
}

void SceneDrawer::DrawWorld() {
  const Camera* camera = WorldCamera();
  if (!camera) return;
  std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  const float height = static_cast<float>(height_);
  auto toWindow = [&](Vector3 world) {
    Vector3 p = camera->WorldToScreenPoint(world);
    return SDL_FPoint{p.x, height - p.y};
  };
  auto boxAround = [&](Vector3 centre, Vector2 half) {
    SDL_FPoint a = toWindow({centre.x - half.x, centre.y - half.y, centre.z});
    SDL_FPoint b = toWindow({centre.x + half.x, centre.y + half.y, centre.z});
    return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  };
  // Art and shapes first, then the shapes' labels over all of them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const WorldItem& item : world_) {
      if (item.object->IsDestroyed()) continue;
      const Transform& t = item.object->GetTransform();
      Vector3 position = t.Position(), scale = t.LossyScale();
      // The world turns anticlockwise, SDL clockwise.
      const double turn = -t.EulerAngles().z;
      if (item.sprite) {
        const std::string& name = item.sprite->sprite;
        if (name.empty() || item.sprite->color.a <= 0) continue;
        SDL_FRect box = boxAround(position, {std::fabs(scale.x) / 2, std::fabs(scale.y) / 2});
        const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
        if (pass == 0 && DrawArt(name, box, item.sprite->color, turn, static_cast<SDL_RendererFlip>(flip))) continue;
        if (pass == 1 && art_.Has(name)) continue;
        Color color = Tint(SpriteColor(name), item.sprite->color);
        if (pass == 0) Box(box, color);
        else if (box.w >= 48) text_.DrawLabel(frame_, name, LabelPixels(box), box, LabelColor(color, color.a));
        continue;
      }
      Vector2 offset = item.collider->Offset();
      Vector3 centre{position.x + offset.x * scale.x, position.y + offset.y * scale.y, position.z};
      const std::string_view pieceArt = PieceArt(item.object->GetName());
      Color color = SpriteColor(item.object->GetName());
      SDL_FRect box;
      if (auto* circle = dynamic_cast<const CircleCollider2D*>(item.collider)) {
        float r = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        box = boxAround(centre, {r, r});
        if (pass == 0 && DrawArt(pieceArt, box, {1, 1, 1, 1}, turn, SDL_FLIP_NONE)) continue;
        if (pass == 0) {
          SDL_FPoint middle{box.x + box.w / 2, box.y + box.h / 2};
          Disc(middle, box.w / 2, box.h / 2, color);
          // A spoke shows the piece's turn, so a spinning gear is seen to spin.
          float angle = t.EulerAngles().z * Mathf::Deg2Rad;
          float dx = std::cos(angle), dy = -std::sin(angle), w = std::max(1.5f, box.w * 0.04f);
          SDL_FPoint tip{middle.x + dx * box.w / 2, middle.y + dy * box.h / 2};
          Quad({{middle.x - dy * w, middle.y + dx * w}, {tip.x - dy * w, tip.y + dx * w},
                {tip.x + dy * w, tip.y - dx * w}, {middle.x + dy * w, middle.y - dx * w}},
               {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1});
        }
      } else if (auto* rect = dynamic_cast<const BoxCollider2D*>(item.collider)) {
        Vector2 size = rect->Size();
        box = boxAround(centre, {size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2});
        if (pass == 0 && DrawArt(pieceArt, box, {1, 1, 1, 1}, turn, SDL_FLIP_NONE)) continue;
        if (pass == 0) Box(box, {color.r, color.g, color.b, 0.6f});
      } else {
        continue;
      }
      if (pass == 1 && box.w >= 48 && !art_.Has(pieceArt))
        text_.DrawLabel(frame_, item.object->GetName(), LabelPixels(box), box, LabelColor(color, 1));
    }
  }
}

SDL_FRect SceneDrawer::ToWindow(const Canvas& canvas, const Rect& rect) const {
  const Rect screen = canvas.CanvasToScreenRect(rect);
  return {screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
}

void SceneDrawer::DrawCanvas(const CanvasItems& canvas) {
  const Canvas& root = *canvas.canvas;
  if (root.IsDestroyed()) return;
  // Each scope comes after the one it sits in, so its outer one is worked out first.
  for (size_t i = canvas.firstScope; i < canvas.endScope; ++i) {
    const Scope& s = scopes_[i];
    float alpha = s.outer < 0 ? 1.0f : alpha_[static_cast<size_t>(s.outer)];
    SDL_Rect clip = s.outer < 0 ? SDL_Rect{0, 0, -1, -1} : clip_[static_cast<size_t>(s.outer)];
    if (s.group) alpha = s.group->ignoreParentGroups ? s.group->alpha : alpha * s.group->alpha;
    if (s.clip && !Intersect(clip, Enclosing(ToWindow(root, s.clip->WorldRect())), clip)) clip = {0, 0, 0, 0};
    alpha_[i] = alpha;
    clip_[i] = clip;
  }
  float unitScale = 1;  // window pixels per world unit of the canvas
  if (const Camera* camera = root.worldCamera.Get())
    unitScale = camera->orthographicSize > 0 ? camera->PixelRect().height / (2 * camera->orthographicSize) : 0;
  for (size_t i = canvas.firstItem; i < canvas.endItem; ++i) {
    const UiItem& item = items_[i];
    const auto scope = static_cast<size_t>(item.scope);
    const float alpha = alpha_[scope];
    if (alpha <= 0) continue;
    const SDL_Rect& clip = clip_[scope];
    if (clip.w == 0) continue;
    frame_.SetClip(clip.w < 0 ? nullptr : &clip);
    SDL_FRect box = ToWindow(root, item.rect->WorldRect());
    if (item.image) {
      DrawImage(*item.image, box, alpha);
    } else if (item.text) {
      Color color = item.text->color;
      color.a *= alpha;
      text_.Draw(frame_, item.text->GetText(), item.text->richText, item.text->wordWrap, item.text->fontSize,
                 std::fabs(item.rect->LossyScale().y) * unitScale, item.text->alignment, box, color);
    }
  }
  frame_.SetClip(nullptr);
}

void SceneDrawer::DrawImage(const Image& image, const SDL_FRect& box, float alpha) {
  const float fill = image.type == Image::Type::Filled ? Mathf::Clamp01(image.fillAmount) : 1.0f;
  if (!image.sprite.empty() && image.color.a * alpha > 0 &&
      DrawArt(image.sprite, box, {image.color.r, image.color.g, image.color.b, image.color.a * alpha}, 0,
              SDL_FLIP_NONE, fill))
    return;
  Color color = image.sprite.empty() ? image.color : Tint(SpriteColor(image.sprite), image.color);
  color.a *= alpha;
  if (color.a <= 0) return;
  SDL_FRect shown = box;
  shown.w *= fill;
  Box(shown, color);
  if (!image.sprite.empty() && box.w >= 40 && box.h >= 16) {
    text_.DrawLabel(frame_, image.sprite, LabelPixels(box), box, LabelColor(color, color.a));
  }
}

bool SceneDrawer::DrawArt(std::string_view name, const SDL_FRect& box, Color tint, double turn,
                          SDL_RendererFlip flip, float fill) {
  // Too small to show, or off the output: not drawn, but not a missing sprite either.
  if (box.w < 1 || box.h < 1 || !OnOutput(box, turn)) return art_.Has(name);
  const SpriteArt::Raster* raster = art_.Texture(name, box.w, box.h, flip);
  if (!raster) return false;
  const SDL_Color c = ToSdl(tint);
  if (c.a == 0 || fill <= 0) return true;
  // Art that covers its box, drawn opaque, is copied: blending costs a software renderer far more.
  const SDL_BlendMode blend = raster->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const auto w = static_cast<float>(raster->width), h = static_cast<float>(raster->height);
  // The raster holds the mirroring, so only a turn takes SDL's slower path.
  if (fill >= 1) {
    // A raster that fits the box goes at its own size, centred on it: a
    // software renderer copies pixels unscaled far faster than it scales
    // them. Another (one of a tween's sizes) is scaled to the box.
    const SDL_FRect shown = SpriteArt::FitsUnscaled(*raster, box.w, box.h)
                                ? SDL_FRect{std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h}
                                : box;
    frame_.Copy(raster->texture, {0, 0, raster->width, raster->height}, shown, c, blend, turn);
    return true;
  }
  // A fill shows the left part of the art over the left part of the box.
  const SDL_Rect part{0, 0, std::max(1, static_cast<int>(w * fill + 0.5f)), raster->height};
  const SDL_FRect shown{box.x, box.y, box.w * fill, box.h};
  frame_.Copy(raster->texture, part, shown, c, blend, turn);
  return true;
}

bool SceneDrawer::OnOutput(const SDL_FRect& box, double turn) const {
  // A turned box stays within the circle through its corners.
  const float halfWidth = turn == 0 ? box.w / 2 : std::hypot(box.w, box.h) / 2;
  const float halfHeight = turn == 0 ? box.h / 2 : halfWidth;
  const float x = box.x + box.w / 2, y = box.y + box.h / 2;
  return x + halfWidth > 0 && x - halfWidth < static_cast<float>(width_) && y + halfHeight > 0 &&
         y - halfHeight < static_cast<float>(height_);
}

void SceneDrawer::Quad(const SDL_FPoint (&corners)[4], Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a != 0) frame_.Quad(corners, c);
}

void SceneDrawer::Box(const SDL_FRect& box, Color color) {
  const SDL_Color c = ToSdl(color);
  if (box.w <= 0 || box.h <= 0 || c.a == 0) return;
  // Rectangles go as rectangles, not triangles. SDL's software renderer fills
  // wide opaque rows fastest without blending, but short rows (units, bars)
  // faster through its blending loop, whose cost per row is lower.
  frame_.Rect(box, c, c.a == 255 && box.w >= 128 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneDrawer::Disc(SDL_FPoint centre, float radiusX, float radiusY, Color color) {
  if (radiusX <= 0 || radiusY <= 0) return;
  // Rows of pixels: a software renderer fills them far faster than triangles.
  for (float y = std::floor(centre.y - radiusY) + 0.5f; y < centre.y + radiusY; ++y) {
    float dy = (y - centre.y) / radiusY;
    float half = radiusX * std::sqrt(std::max(0.0f, 1 - dy * dy));
    if (half > 0) Box({centre.x - half, y - 0.5f, 2 * half, 1}, color);
  }
}

}  // namespace engine
