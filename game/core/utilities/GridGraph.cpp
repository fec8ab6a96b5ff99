/*
 * Builds the cells of a grid and lists the open cells next to a given one; negative sizes become
 * 0, giving an empty grid.
 */
#include "game/core/utilities/GridGraph.h"

#include <algorithm>

GridGraph::GridGraph(int32_t w, int32_t h) : Width(std::max(w, 0)), Height(std::max(h, 0)) {
  grid_.resize(static_cast<size_t>(Width) * Height);
  for (int32_t x = 0; x < Width; ++x)
    for (int32_t y = 0; y < Height; ++y) Grid(x, y).Position = {x, y};
}

bool GridGraph::Passable(Vector2Int id) const { return std::find(Walls.begin(), Walls.end(), id) == Walls.end(); }

std::vector<Node*> GridGraph::Neighbours(const Node& node) {
  static constexpr Vector2Int directions[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  std::vector<Node*> result;
  for (Vector2Int d : directions) {
    Vector2Int next = node.Position + d;
    // The bounds test must come first: `Grid` indexes without checking. The pointers refer to the
    // grid's own cells, not copies.
    if (InBounds(next) && Passable(next)) result.push_back(&Grid(next.x, next.y));
  }
  return result;
}
