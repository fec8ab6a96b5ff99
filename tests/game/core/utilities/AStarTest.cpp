#include "game/core/utilities/AStar.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void ExpectConnected(const std::vector<Node*>& path, Vector2Int from) {
  Vector2Int previous = from;
  for (const Node* node : path) {
    EXPECT_EQ(std::abs(node->Position.x - previous.x) + std::abs(node->Position.y - previous.y), 1);
    previous = node->Position;
  }
}

TEST(AStar, StartEqualToGoalGivesAnEmptyPath) {
  GridGraph graph(3, 3);
  EXPECT_TRUE(AStar::Search(graph, graph.Grid(1, 1), graph.Grid(1, 1)).empty());
}

TEST(AStar, OpenGridPathEndsAtTheGoal) {
  GridGraph graph(3, 3);
  auto path = AStar::Search(graph, graph.Grid(0, 0), graph.Grid(2, 2));
  ASSERT_EQ(path.size(), 4u);
  EXPECT_EQ(path.back()->Position, (Vector2Int{2, 2}));
  ExpectConnected(path, {0, 0});
}

TEST(AStar, PathGoesAroundWalls) {
  GridGraph graph(4, 3);
  graph.Walls = {{1, 0}, {1, 1}};
  auto path = AStar::Search(graph, graph.Grid(0, 0), graph.Grid(3, 0));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back()->Position, (Vector2Int{3, 0}));
  ExpectConnected(path, {0, 0});
  for (const Node* n : path) EXPECT_TRUE(graph.Passable(n->Position));
}

TEST(AStar, AnEnclosedGoalLeadsToTheLastCellTaken) {
  GridGraph graph(3, 3);
  graph.Walls = {{1, 2}, {2, 1}};  // (2, 2) is walled in
  auto path = AStar::Search(graph, graph.Grid(0, 0), graph.Grid(2, 2));
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.back()->Position, (Vector2Int{2, 2}));
  ExpectConnected(path, {0, 0});
}

TEST(AStar, NeighboursStayInsideAndSkipWalls) {
  GridGraph graph(2, 2);
  graph.Walls = {{1, 0}};
  auto around = graph.Neighbours(graph.Grid(0, 0));
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]->Position, (Vector2Int{0, 1}));
  EXPECT_EQ(AStar::Heuristic({0, 0}, {2, -3}), 5.0f);
}

}  // namespace
