/*
 * Answers point, ray and circle queries from the solver's fixtures, in a repeatable order. Each
 * query brings the world up to date first, since the solver knows only the poses and shapes of the
 * last Sync; the two ray queries get this from the point test they begin with. That test supplies
 * the colliders holding the origin, the solver's callbacks supply the rest, and both go through
 * the same layer check. The solver visits fixtures in no useful order, so a sort or a running
 * comparison settles the result.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics2D {
namespace {

using detail::PhysicsWorld;

bool Selected(const Collider2D& collider, int32_t layerMask) {
  int32_t layer = collider.GetGameObject().Layer();
  // The range check must come before the shift, which is undefined for a negative count or one of
  // 32 and more. A mask of 5 has bits 0 and 2 set, so it selects layers 0 and 2.
  return !collider.IsDestroyed() && layer >= 0 && layer < 32 &&
         ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

b2Vec2 ToSolver(Vector2 v) { return b2Vec2(v.x, v.y); }
Vector2 FromSolver(const b2Vec2& v) { return {v.x, v.y}; }

// Every selected fixture whose box overlaps `box`, once each.
template <class Visit>
void QueryBox(const b2AABB& box, int32_t layerMask, Visit visit) {
  struct Query final : b2QueryCallback {
    int32_t mask;
    Visit& visit;
    Query(int32_t m, Visit& v) : mask(m), visit(v) {}
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D& collider = PhysicsWorld::ColliderOf(*fixture);
      if (Selected(collider, mask)) visit(*fixture, collider);
      // True asks the solver for the next fixture; false would end the query early. The solver
      // compares slightly enlarged boxes, so a visitor gets candidates and must test the exact
      // shape itself.
      return true;
    }
  } query(layerMask, visit);
  PhysicsWorld::Get().Solver().QueryAABB(&query, box);
}

void SortHits(std::vector<RaycastHit2D>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
}

// The unit direction and the distance the solver is asked to cover: negative
// or NaN distances cover nothing, infinite ones the longest finite query.
float Reach(Vector2 direction, float distance, Vector2& unit) {
  float length = direction.Magnitude();
  // A zero direction keeps a zero unit, which avoids dividing by zero. Direction (3, 4) with
  // distance 10 gives unit (0.6, 0.8) and a reach of 10.
  unit = length > 0 ? direction / length : Vector2{};
  // Written as a negated comparison because NaN fails every comparison and so lands here too.
  if (length == 0 || !(distance > 0)) return 0;
  return std::min(distance, MaxQueryDistance);
}

bool Contains(const std::vector<RaycastHit2D>& hits, const Collider2D* collider) {
  return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == collider; });
}

}  // namespace

Vector2 gravity() { return FromSolver(PhysicsWorld::Get().Solver().GetGravity()); }

void SetGravity(Vector2 gravity) { PhysicsWorld::Get().Solver().SetGravity(ToSolver(gravity)); }

void SyncTransforms() { PhysicsWorld::Get().Sync(); }

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask) {
  SyncTransforms();
  std::vector<Collider2D*> found;
  b2Vec2 p = ToSolver(point);
  // A box with both corners at the point picks out the few fixtures near it.
  QueryBox(b2AABB{p, p}, layerMask, [&](b2Fixture& fixture, Collider2D& collider) {
    if (fixture.TestPoint(p)) found.push_back(&collider);
  });
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return found;
}

Collider2D* OverlapPoint(Vector2 point, int32_t layerMask) {
  SyncTransforms();
  Collider2D* first = nullptr;
  b2Vec2 p = ToSolver(point);
  QueryBox(b2AABB{p, p}, layerMask, [&](b2Fixture& fixture, Collider2D& collider) {
    // The id is compared first, so the shape test is skipped for a collider that could not win
    // anyway.
    if ((!first || collider.GetInstanceID() < first->GetInstanceID()) && fixture.TestPoint(p)) first = &collider;
  });
  return first;
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  Vector2 unit;
  float reach = Reach(direction, distance, unit);
  std::vector<RaycastHit2D> hits;
  // Must run before the cast: it syncs the world, and it finds the colliders around the origin,
  // which the solver's ray does not report.
  for (Collider2D* inside : OverlapPointAll(origin, layerMask)) hits.push_back({inside, origin, -unit, 0});
  if (reach > 0) {
    struct Cast final : b2RayCastCallback {
      int32_t mask;
      float reach;
      std::vector<RaycastHit2D>& hits;
      Cast(int32_t m, float r, std::vector<RaycastHit2D>& h) : mask(m), reach(r), hits(h) {}
      // The fraction is relative to the whole ray, so 0.25 of a reach of 40 is a distance of 10.
      float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                          float fraction) override {
        Collider2D& collider = PhysicsWorld::ColliderOf(*fixture);
        // A ray starting on an edge is reported by the point test already.
        if (Selected(collider, mask) && !Contains(hits, &collider))
          hits.push_back({&collider, FromSolver(point), FromSolver(normal), fraction * reach});
        return 1;  // keep going: every hit is collected, then ordered
      }
    } cast(layerMask, reach, hits);
    PhysicsWorld::Get().Solver().RayCast(&cast, ToSolver(origin), ToSolver(origin + unit * reach));
  }
  SortHits(hits);
  return hits;
}

// The same answer as RaycastAll's first, without collecting the rest: the
// solver is told to clip the ray at the nearest hit so far, and skips whatever
// lies beyond it.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  Vector2 unit;
  float reach = Reach(direction, distance, unit);
  // Nothing can be nearer than distance 0, and OverlapPoint already picks the lowest id, so this
  // matches the head of RaycastAll's list. It also syncs the world for the cast below.
  if (Collider2D* inside = OverlapPoint(origin, layerMask)) return {inside, origin, -unit, 0};
  if (reach == 0) return {};
  struct Nearest final : b2RayCastCallback {
    int32_t mask;
    float reach;
    RaycastHit2D best;
    float bestFraction = 1;
    Nearest(int32_t m, float r) : mask(m), reach(r) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D& collider = PhysicsWorld::ColliderOf(*fixture);
      // To the solver, -1 means ignore this fixture and leave the ray's length alone; returning 0
      // would end the cast.
      if (!Selected(collider, mask)) return -1;  // as if it were not there
      // The solver still reports hits at the clip itself, so equal distances
      // go by instance id as in RaycastAll.
      float at = fraction * reach;
      if (!best || at < best.distance ||
          (at == best.distance && collider.GetInstanceID() < best.collider->GetInstanceID())) {
        best = {&collider, FromSolver(point), FromSolver(normal), at};
        bestFraction = fraction;
      }
      // Returned for a losing hit as well, so the ray never grows back. Hits at fractions 0.6 and
      // then 0.3 clip it to 0.6 and then 0.3.
      return bestFraction;
    }
  } cast(layerMask, reach);
  PhysicsWorld::Get().Solver().RayCast(&cast, ToSolver(origin), ToSolver(origin + unit * reach));
  return cast.best;
}

std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                        int32_t layerMask) {
  SyncTransforms();
  Vector2 unit;
  float reach = Reach(direction, distance, unit);
  b2CircleShape circle;
  // A negative radius counts as 0, which makes the circle a point.
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform start(ToSolver(origin), b2Rot(0));
  Vector2 end = origin + unit * reach;
  // Bounds the whole sweep: radius 1 from (0, 0) over 10 units along x gives (-1, -1) to (11, 1).
  // On a slanted sweep the box also takes in corners the circle never reaches, so each candidate
  // is still cast against below.
  b2AABB box{ToSolver(Vector2{std::min(origin.x, end.x) - circle.m_radius, std::min(origin.y, end.y) - circle.m_radius}),
             ToSolver(Vector2{std::max(origin.x, end.x) + circle.m_radius, std::max(origin.y, end.y) + circle.m_radius})};
  std::vector<RaycastHit2D> hits;
  QueryBox(box, layerMask, [&](b2Fixture& fixture, Collider2D& collider) {
    const b2Transform& placed = fixture.GetBody()->GetTransform();
    // Starting overlaps are settled before the sweep and get distance 0, as with rays. The return
    // leaves only this visit; the query goes on to the other fixtures.
    if (b2TestOverlap(&circle, 0, fixture.GetShape(), 0, start, placed)) {
      hits.push_back({&collider, origin, -unit, 0});
      return;
    }
    if (reach == 0) return;
    b2ShapeCastInput input;
    input.proxyA.Set(fixture.GetShape(), 0);
    input.proxyB.Set(&circle, 0);
    input.transformA = placed;
    input.transformB = start;
    // Only the circle moves, so the output's lambda is the fraction of this translation covered at
    // first touch: 0.5 with a reach of 8 gives distance 4.
    input.translationB = ToSolver(unit * reach);
    b2ShapeCastOutput output;
    if (b2ShapeCast(&output, &input))
      hits.push_back({&collider, FromSolver(output.point), FromSolver(output.normal), output.lambda * reach});
  });
  SortHits(hits);
  return hits;
}

RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int32_t layerMask) {
  // Collects and sorts every hit to take the first, so it costs as much as CircleCastAll.
  auto hits = CircleCastAll(origin, radius, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine::Physics2D
