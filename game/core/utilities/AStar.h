#pragma once
// A best-first search over a GridGraph. Every step costs nothing, so cells
// are explored in order of their Manhattan distance to the goal (earlier
// discoveries first among equals): the path is connected, not necessarily
// the shortest. A library: nothing in the game calls it.
#include <vector>

#include "game/core/utilities/GridGraph.h"

namespace AStar {

float Heuristic(Vector2Int a, Vector2Int b);
// From the cell after `start` to `goal` (start and goal are nodes of the
// graph's grid); when the goal cannot be reached, to the last cell explored.
// Empty when start is the goal.
std::vector<Node*> Search(GridGraph& graph, Node& start, Node& goal);

}  // namespace AStar
