#pragma once
// A rectangular grid of cells with blocked cells, moving in four directions.
#include <cstdint>
#include <vector>

#include "game/core/utilities/Vector2Int.h"

// One cell; ordered by priority.
struct Node {
  Vector2Int Position;
  float Priority = 0;  // the search writes the cost it recorded
  auto operator<=>(const Node& other) const { return Priority <=> other.Priority; }
  bool operator==(const Node& other) const { return Priority == other.Priority; }
};

class GridGraph {
 public:
  GridGraph(int32_t w, int32_t h);

  int32_t Width, Height;
  std::vector<Vector2Int> Walls;  // blocked cells, set before searching

  // The cell at [x, y]; the coordinates must be in bounds.
  Node& Grid(int32_t x, int32_t y) { return grid_[static_cast<size_t>(x) * Height + y]; }
  bool InBounds(Vector2Int id) const { return id.x >= 0 && id.x < Width && id.y >= 0 && id.y < Height; }
  // Not listed in Walls (a linear search).
  bool Passable(Vector2Int id) const;
  // The cells left, up, right and down of the node, in that order, inside the grid and passable.
  std::vector<Node*> Neighbours(const Node& node);

 private:
  std::vector<Node> grid_;
};
