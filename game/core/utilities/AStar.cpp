/*
 * Finds a connected run of cells by expanding the frontier cell with the lowest key, then rebuilds
 * the route backwards from the cameFrom links. Since all costs stay 0, a recorded cell is never
 * improved, so each enters the frontier at most once and the search ends on a finite grid.
 */
#include "game/core/utilities/AStar.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace AStar {

// From (1, 2) to (4, 0) this gives 3 + 2 = 5.
float Heuristic(Vector2Int a, Vector2Int b) {
  return static_cast<float>(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

std::vector<Node*> Search(GridGraph& graph, Node& start, Node& goal) {
  // A multimap keeps equal priorities in the order they were added.
  std::multimap<float, Node*> frontier;
  std::unordered_map<Node*, Node*> cameFrom;
  std::unordered_map<Node*, float> costSoFar;
  frontier.emplace(0.0f, &start);
  cameFrom[&start] = &start;
  costSoFar[&start] = 0;
  Node outside;  // the current node before the first is taken: not part of the grid
  Node* current = &outside;
  Node* target = nullptr;
  while (true) {
    if (frontier.empty()) {
      // This is the cell taken last, which need not be the one nearest to the goal.
      target = current;
      break;
    }
    current = frontier.begin()->second;
    frontier.erase(frontier.begin());
    if (current == &goal) {
      target = current;
      break;
    }
    for (Node* next : graph.Neighbours(*current)) {
      float newCost = costSoFar[current];
      auto recorded = costSoFar.find(next);
      if (recorded == costSoFar.end() || newCost < recorded->second) {
        costSoFar[next] = newCost;
        cameFrom[next] = current;
        frontier.emplace(newCost + Heuristic(next->Position, goal.Position), next);
        next->Priority = newCost;
      }
    }
  }
  std::vector<Node*> path;
  // The links lead back from the end: for start A, then B, then goal C, it pushes C and B and
  // stops at A, so the start stays out of the path.
  while (target != &start) {
    path.push_back(target);
    auto previous = cameFrom.find(target);
    if (previous == cameFrom.end()) break;
    target = previous->second;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace AStar
