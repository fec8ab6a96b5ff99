/*
 * Records a frame's drawing as commands, finds where it differs from another list and replays all
 * or part of it on a renderer. Rect, Quad and Copy append to the list, each new command taking the
 * clip last set; commands refer to the shared arrays by offset, so the arrays may grow freely.
 * Compare pairs the commands of two lists by position and may hand back a region, which Draw then
 * uses as an outer clip around each command's own.
 */
#include "engine/window/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// A negative width means no clip at all, unlike a zero width, which lets nothing through.
constexpr SDL_Rect kNoClip{0, 0, -1, -1};

// Byte for byte: the plain SDL records hold no padding, and a float that
// differs only in its bits gives at worst a drawing that was not needed.
template <class T>
bool SameBytes(const T* a, const T* b, size_t count) {
  return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}
template <class T>
bool SameBytes(const T& a, const T& b) {
  return SameBytes(&a, &b, 1);
}

// The pixels a box may touch, with a pixel to spare: the renderer rounds
// its edges its own way.
SDL_Rect Reach(float x0, float y0, float x1, float y1) {
  // A box from 10.2 to 20.5 across reaches from 9 to 22, so its width is 13.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}
SDL_Rect Reach(const SDL_FRect& box) { return Reach(box.x, box.y, box.x + box.w, box.y + box.h); }

// Rectangles in whole pixels, worked out here rather than through SDL's
// calls: a frame of many changes asks for thousands of them.
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// An empty side is ignored: joining the {0, 0, 0, 0} that callers start from would otherwise
// stretch every result to the origin.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Empty when they do not meet.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

// Where a command's reach meets its clip; empty when it draws nothing.
SDL_Rect Within(const SDL_Rect& reach, const SDL_Rect& clip) { return clip.w < 0 ? reach : Intersection(reach, clip); }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

DrawList::DrawList() {
  commands_.reserve(256);
  rects_.reserve(1024);
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

void DrawList::Clear() {
  commands_.clear();
  rects_.clear();
  vertices_.clear();
  indices_.clear();
  clip_ = kNoClip;
}

void DrawList::SetClip(const SDL_Rect* clip) { clip_ = clip ? *clip : kNoClip; }

void DrawList::Add(Command command) {
  command.clip = clip_;
  commands_.push_back(command);
}

void DrawList::Rect(const SDL_FRect& box, SDL_Color color, SDL_BlendMode blend) {
  if (!commands_.empty()) {
    Command& last = commands_.back();
    // Only the last command can take the box: joining an earlier run would draw it beneath
    // whatever came between. The last run's rectangles also end rects_, so one more stays
    // contiguous.
    if (last.kind == Kind::Rects && last.blend == blend && SameBytes(last.color, color) && SameBytes(last.clip, clip_)) {
      rects_.push_back(box);
      ++last.count;
      return;
    }
  }
  Add({.kind = Kind::Rects, .blend = blend, .color = color, .first = static_cast<int32_t>(rects_.size()), .count = 1,
       .exact = true});
  rects_.push_back(box);
}

void DrawList::Quad(const SDL_FPoint (&corners)[4], SDL_Color color) {
  if (commands_.empty() || commands_.back().kind != Kind::Triangles || !SameBytes(commands_.back().clip, clip_))
    Add({.kind = Kind::Triangles, .blend = SDL_BLENDMODE_BLEND, .first = static_cast<int32_t>(vertices_.size()),
         .firstIndex = static_cast<int32_t>(indices_.size()), .exact = false});
  Command& batch = commands_.back();
  // Indices count from the batch's first vertex, where Draw points the renderer, so a second quad
  // adds 4, 5, 6, 4, 6, 7. The triangles share the diagonal from corner 0 to 2, so corners are
  // given in order around the quad.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(batch.count + i);
  for (const SDL_FPoint& p : corners) vertices_.push_back({p, color, {0, 0}});
  batch.count += 4;
  batch.indexCount += 6;
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& to, SDL_Color tint,
                    SDL_BlendMode blend, double turn) {
  const bool unscaled = to.w == static_cast<float>(part.w) && to.h == static_cast<float>(part.h);
  Add({.kind = Kind::Copy, .blend = blend, .color = tint, .texture = texture, .part = part, .to = to, .turn = turn,
       .exact = turn == 0 && unscaled});
}

SDL_Rect DrawList::Bounds(const Command& c) const {
  SDL_Rect reach{0, 0, 0, 0};
  switch (c.kind) {
    case Kind::Rects:
      for (int32_t i = c.first; i < c.first + c.count; ++i) reach = Union(reach, Reach(rects_[static_cast<size_t>(i)]));
      break;
    case Kind::Triangles: {
      // A batch is created only to receive a quad, so it has a first vertex to start from.
      const SDL_Vertex* v = &vertices_[static_cast<size_t>(c.first)];
      float x0 = v->position.x, y0 = v->position.y, x1 = x0, y1 = y0;
      for (int32_t i = 0; i < c.count; ++i) {
        x0 = std::min(x0, v[i].position.x), y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
      }
      reach = Reach(x0, y0, x1, y1);
      break;
    }
    case Kind::Copy:
      if (c.turn == 0) {
        reach = Reach(c.to);
      } else {  // a turned box stays within the circle through its corners
        // A 30 by 40 box has a diagonal of 50, so it stays within 25 of its middle at any angle.
        const float radius = std::hypot(c.to.w, c.to.h) / 2, x = c.to.x + c.to.w / 2, y = c.to.y + c.to.h / 2;
        reach = Reach(x - radius, y - radius, x + radius, y + radius);
      }
      break;
  }
  return Within(reach, c.clip);
}

// Compares contents, not offsets: a run that grew earlier in the list shifts `first` for later
// commands without changing what they draw. `i` must be valid in both lists, which Compare ensures
// by matching their sizes.
bool DrawList::Same(const DrawList& other, size_t i) const {
  const Command& a = commands_[i];
  const Command& b = other.commands_[i];
  if (a.kind != b.kind || a.blend != b.blend || !SameBytes(a.color, b.color) || !SameBytes(a.clip, b.clip) ||
      a.count != b.count)
    return false;
  switch (a.kind) {
    case Kind::Rects:
      return SameBytes(&rects_[static_cast<size_t>(a.first)], &other.rects_[static_cast<size_t>(b.first)],
                       static_cast<size_t>(a.count));
    case Kind::Triangles:
      return a.indexCount == b.indexCount &&
             SameBytes(&vertices_[static_cast<size_t>(a.first)], &other.vertices_[static_cast<size_t>(b.first)],
                       static_cast<size_t>(a.count)) &&
             SameBytes(&indices_[static_cast<size_t>(a.firstIndex)], &other.indices_[static_cast<size_t>(b.firstIndex)],
                       static_cast<size_t>(a.indexCount));
    case Kind::Copy:
      return a.texture == b.texture && SameBytes(a.part, b.part) && SameBytes(a.to, b.to) && a.turn == b.turn;
  }
  return false;
}

DrawList::Difference DrawList::Compare(const DrawList& before, const SDL_Rect& output, SDL_Rect& region) const {
  if (commands_.size() != before.commands_.size()) return Difference::Whole;
  const auto coversMost = [&](const SDL_Rect& r) {
    const SDL_Rect inside = Intersection(r, output);
    // On a 100 by 100 output, 80 by 70 counts as most (11200 > 10000), while exactly half does
    // not. The products are 64-bit so that large sizes do not overflow.
    return 2 * static_cast<int64_t>(inside.w) * inside.h > static_cast<int64_t>(output.w) * output.h;
  };
  SDL_Rect changed{0, 0, 0, 0};
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (Same(before, i)) continue;
    // Takes the old place as well as the new, so a box that moved is also wiped from where it was.
    changed = Union(changed, Union(Bounds(commands_[i]), before.Bounds(before.commands_[i])));
    // The union only grows, so once it covers most of the output the remaining commands cannot
    // alter the answer.
    if (coversMost(changed)) return Difference::Whole;
  }
  changed = Intersection(changed, output);
  if (Empty(changed)) return Difference::None;
  // The region grows over every inexact command it touches, until it holds each of them whole.
  for (bool grown = true; grown;) {
    // Growing over one command may bring the region onto another already passed, so passes repeat
    // until one adds nothing. That end is certain, as the region never exceeds the union of all
    // the bounds.
    grown = false;
    for (const Command& c : commands_) {
      if (c.exact) continue;
      const SDL_Rect bounds = Bounds(c);
      if (!Empty(Intersection(bounds, changed)) && !Contains(changed, bounds)) {
        // These bounds are not cut to the output, so the region may reach past its edges.
        changed = Union(changed, bounds);
        grown = true;
      }
    }
    if (coversMost(changed)) return Difference::Whole;
  }
  region = changed;
  return Difference::Region;
}

void DrawList::Draw(SDL_Renderer* renderer, SDL_Color background, const SDL_Rect* region) const {
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
  SDL_RenderSetClipRect(renderer, region);
  if (region) {
    // Without blending, the background replaces the old pixels. SDL_RenderClear would ignore the
    // clip and wipe the whole output.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, region);
  } else {
    SDL_RenderClear(renderer);
  }
  // Follows the clip the renderer has, so that runs of commands sharing one do not set it again.
  SDL_Rect current = region ? *region : kNoClip;
  for (const Command& c : commands_) {
    SDL_Rect clip = c.clip;
    if (region) {
      if (Empty(Intersection(Bounds(c), *region))) continue;
      clip = Within(*region, c.clip);
      if (Empty(clip)) continue;
    }
    if (!SameBytes(clip, current)) {
      SDL_RenderSetClipRect(renderer, clip.w < 0 ? nullptr : &clip);
      current = clip;
    }
    switch (c.kind) {
      case Kind::Rects:
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectsF(renderer, &rects_[static_cast<size_t>(c.first)], c.count);
        break;
      case Kind::Triangles:
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_RenderGeometry(renderer, nullptr, &vertices_[static_cast<size_t>(c.first)], c.count,
                           &indices_[static_cast<size_t>(c.firstIndex)], c.indexCount);
        break;
      case Kind::Copy:
        // Tint, alpha and blending stay with the texture, so each copy sets its own, even when the
        // one before used the same texture.
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        if (c.turn == 0) SDL_RenderCopyF(renderer, c.texture, &c.part, &c.to);
        else SDL_RenderCopyExF(renderer, c.texture, &c.part, &c.to, c.turn, nullptr, SDL_FLIP_NONE);
        break;
    }
  }
  // Leaves the renderer unclipped for whatever draws next.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
