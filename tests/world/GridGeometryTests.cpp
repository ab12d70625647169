#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <queue>
#include <vector>

#include "world/GridGeometry.h"

namespace
{
	std::string Describe(const EntityPos& pos)
	{
		return "(" + std::to_string(pos.x) + "," + std::to_string(pos.y) + "," + std::to_string(pos.z) + ")";
	}

	std::vector<EntityPos> OnLevel(std::initializer_list<std::pair<uint32_t, uint32_t>> cells, uint32_t level)
	{
		std::vector<EntityPos> result;
		for (const auto& cell : cells)
			result.emplace_back(cell.first, cell.second, level);
		return result;
	}

	struct StepCase
	{
		uint32_t direction;
		EntityPos from;
		bool bMoves;
		EntityPos to; // == from when refused
	};

	// Every direction from an even and an odd row in the open, and at each edge
	// that refuses it.
	const StepCase kStepCases[] = {
		{eGridDirectionUp, {5, 10, 2}, true, {5, 8, 2}},
		{eGridDirectionUp, {5, 11, 2}, true, {5, 9, 2}},
		{eGridDirectionUp, {5, 2, 2}, true, {5, 0, 2}},
		{eGridDirectionUp, {5, 1, 2}, false, {5, 1, 2}},
		{eGridDirectionUp, {5, 0, 2}, false, {5, 0, 2}},
		{eGridDirectionDown, {5, 10, 2}, true, {5, 12, 2}},
		{eGridDirectionDown, {5, 11, 2}, true, {5, 13, 2}},
		{eGridDirectionRight, {5, 10, 2}, true, {6, 10, 2}},
		{eGridDirectionRight, {5, 11, 2}, true, {6, 11, 2}},
		{eGridDirectionLeft, {5, 10, 2}, true, {4, 10, 2}},
		{eGridDirectionLeft, {5, 11, 2}, true, {4, 11, 2}},
		{eGridDirectionLeft, {0, 11, 2}, false, {0, 11, 2}},
		{eGridDirectionUpLeft, {5, 10, 2}, true, {4, 9, 2}},
		{eGridDirectionUpLeft, {5, 11, 2}, true, {5, 10, 2}},
		{eGridDirectionUpLeft, {0, 4, 2}, false, {0, 4, 2}},
		{eGridDirectionUpLeft, {0, 5, 2}, true, {0, 4, 2}},
		{eGridDirectionUpLeft, {5, 0, 2}, false, {5, 0, 2}},
		{eGridDirectionUpRight, {5, 10, 2}, true, {5, 9, 2}},
		{eGridDirectionUpRight, {5, 11, 2}, true, {6, 10, 2}},
		{eGridDirectionUpRight, {5, 0, 2}, false, {5, 0, 2}},
		{eGridDirectionUpRight, {0, 1, 2}, true, {1, 0, 2}},
		{eGridDirectionDownLeft, {5, 10, 2}, true, {4, 11, 2}},
		{eGridDirectionDownLeft, {5, 11, 2}, true, {5, 12, 2}},
		{eGridDirectionDownLeft, {0, 4, 2}, false, {0, 4, 2}},
		{eGridDirectionDownLeft, {0, 3, 2}, true, {0, 4, 2}},
		{eGridDirectionDownRight, {5, 10, 2}, true, {5, 11, 2}},
		{eGridDirectionDownRight, {5, 11, 2}, true, {6, 12, 2}},
		{eGridDirectionDownRight, {0, 0, 2}, true, {0, 1, 2}},
	};

	TEST(GridGeometryTest, StepsOnEvenAndOddRowsAndAtTheEdges)
	{
		const GridStepFunction namedSteps[kGridDirectionCount] = {
			StepUp, StepDown, StepRight, StepLeft, StepUpLeft, StepUpRight, StepDownLeft, StepDownRight,
		};
		for (const StepCase& c : kStepCases)
		{
			EntityPos byName = c.from;
			EXPECT_EQ(namedSteps[c.direction](byName), c.bMoves) << c.direction << " from " << Describe(c.from);
			EXPECT_EQ(byName, c.to) << c.direction << " from " << Describe(c.from);

			EntityPos byDirection = c.from;
			EXPECT_EQ(StepInDirection(byDirection, c.direction), c.bMoves);
			EXPECT_EQ(byDirection, c.to);
			EXPECT_EQ(GetStepFunction(c.direction), namedSteps[c.direction]);
		}
	}

	TEST(GridGeometryTest, DirectionAboveSevenDoesNotStep)
	{
		EntityPos pos(5, 5, 5);
		EXPECT_FALSE(StepInDirection(pos, 8));
		EXPECT_FALSE(StepInDirection(pos, 0xFFFFFFFFu));
		EXPECT_EQ(pos, EntityPos(5, 5, 5));
		EXPECT_EQ(GetStepFunction(8), nullptr);
	}

	TEST(GridGeometryTest, OppositeStepsUndoEachOther)
	{
		const std::pair<uint32_t, uint32_t> pairs[] = {{0, 1}, {2, 3}, {4, 7}, {5, 6}};
		for (const auto& pair : pairs)
		{
			EXPECT_EQ(GetOppositeDirection(pair.first), pair.second);
			EXPECT_EQ(GetOppositeDirection(pair.second), pair.first);
		}
		for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
		{
			for (uint32_t row = 10; row < 12; ++row)
			{
				EntityPos pos(5, row, 1);
				ASSERT_TRUE(StepInDirection(pos, direction));
				ASSERT_TRUE(StepInDirection(pos, GetOppositeDirection(direction)));
				EXPECT_EQ(pos, EntityPos(5, row, 1)) << direction;
			}
		}
	}

	struct DistanceCase
	{
		EntityPos target;
		EntityPos origin;
		bool bDiagonalOnly;
		uint32_t distance;
		uint32_t direction;
	};

	const DistanceCase kDistanceCases[] = {
		{{10, 10, 0}, {10, 10, 0}, false, 0, eGridDirectionDown},
		{{10, 10, 0}, {10, 10, 0}, true, 0, eGridDirectionDownRight},
		{{12, 14, 0}, {10, 10, 0}, false, 4, eGridDirectionDownRight},
		{{11, 11, 0}, {10, 10, 0}, false, 2, eGridDirectionDownRight},
		{{9, 11, 0}, {10, 10, 0}, false, 1, eGridDirectionDownLeft},
		{{11, 12, 0}, {10, 11, 0}, false, 1, eGridDirectionDownRight},
		{{10, 6, 0}, {10, 10, 0}, false, 2, eGridDirectionUp},
		{{10, 14, 0}, {10, 10, 0}, false, 2, eGridDirectionDown},
		{{7, 10, 0}, {10, 10, 0}, false, 3, eGridDirectionLeft},
		{{13, 10, 0}, {10, 10, 0}, false, 3, eGridDirectionRight},
		{{10, 9, 0}, {10, 10, 0}, false, 1, eGridDirectionUpRight},
		{{9, 9, 0}, {10, 10, 0}, false, 1, eGridDirectionUpLeft},
		{{10, 6, 0}, {10, 10, 0}, true, 2, eGridDirectionUpRight},
		{{7, 10, 0}, {10, 10, 0}, true, 3, eGridDirectionDownLeft},
		{{7, 11, 0}, {10, 11, 0}, true, 3, eGridDirectionDownLeft},
		{{5, 20, 7}, {5, 20, 0}, false, 0, eGridDirectionDown}, // levels do not count
	};

	TEST(GridGeometryTest, DistanceAndDirection)
	{
		for (const DistanceCase& c : kDistanceCases)
		{
			const GridDistance result = GetGridDistance(c.target, c.origin, c.bDiagonalOnly);
			EXPECT_EQ(result.m_uiDistance, c.distance) << Describe(c.origin) << " to " << Describe(c.target);
			EXPECT_EQ(result.m_uiDirection, c.direction) << Describe(c.origin) << " to " << Describe(c.target);
		}
	}

	// Least number of single steps between cells, by breadth-first search over
	// a window that is far from the edges.
	std::map<EntityPos, uint32_t> StepCountsFrom(const EntityPos& origin, uint32_t radius)
	{
		std::map<EntityPos, uint32_t> counts;
		std::queue<EntityPos> open;
		counts[origin] = 0;
		open.push(origin);
		while (!open.empty())
		{
			const EntityPos cell = open.front();
			open.pop();
			const uint32_t count = counts[cell];
			if (count == radius)
				continue;
			for (uint32_t direction = 0; direction < kGridDirectionCount; ++direction)
			{
				EntityPos next = cell;
				if (StepInDirection(next, direction) && counts.find(next) == counts.end())
				{
					counts[next] = count + 1;
					open.push(next);
				}
			}
		}
		return counts;
	}

	TEST(GridGeometryTest, DistanceIsTheLeastNumberOfSteps)
	{
		constexpr uint32_t kRadius = 9;
		for (const EntityPos origin : {EntityPos(40, 80, 0), EntityPos(40, 81, 0)})
		{
			for (const auto& entry : StepCountsFrom(origin, kRadius + 2))
			{
				if (entry.second > kRadius)
					continue; // the search stopped short of cells beyond its radius
				EXPECT_EQ(GetGridDistance(entry.first, origin, false).m_uiDistance, entry.second)
					<< Describe(origin) << " to " << Describe(entry.first);
			}
		}
	}

	TEST(GridGeometryTest, DiagonalOnlyAlwaysGivesADiagonal)
	{
		const EntityPos origin(20, 40, 0);
		for (uint32_t x = 15; x <= 25; ++x)
			for (uint32_t y = 30; y <= 50; ++y)
			{
				const uint32_t direction = GetGridDistance(EntityPos(x, y, 0), origin, true).m_uiDirection;
				EXPECT_GE(direction, 4u);
				EXPECT_LE(direction, 7u);
			}
	}

	TEST(GridGeometryTest, DiagonalLegsOfNeighbouringCells)
	{
		const DiagonalLegs legs = GetDiagonalLegs(EntityPos(10, 10, 3), EntityPos(11, 11, 3));
		EXPECT_EQ(legs.m_uiFirstLegSteps, 2u);
		EXPECT_EQ(legs.m_uiSecondLegSteps, 1u);
		EXPECT_EQ(legs.m_uiSecondLegDirection, static_cast<uint32_t>(eGridDirectionUpRight));
		EXPECT_TRUE(legs.m_bHasSecondLegDirection);
	}

	TEST(GridGeometryTest, DiagonalLegsOfOneCellAreEmpty)
	{
		const DiagonalLegs legs = GetDiagonalLegs(EntityPos(10, 10, 3), EntityPos(10, 10, 3));
		EXPECT_EQ(legs.m_uiFirstLegSteps, 0u);
		EXPECT_EQ(legs.m_uiSecondLegSteps, 0u);
		EXPECT_FALSE(legs.m_bHasSecondLegDirection);
	}

	TEST(GridGeometryTest, DiagonalLegsOnOneDiagonalHaveNoSecondLeg)
	{
		// (10,10) -> (12,14) runs straight down-right.
		const DiagonalLegs legs = GetDiagonalLegs(EntityPos(10, 10, 3), EntityPos(12, 14, 3));
		EXPECT_EQ(legs.m_uiFirstLegSteps, 4u);
		EXPECT_EQ(legs.m_uiSecondLegSteps, 0u);
	}

	TEST(GridGeometryTest, DiagonalLegsLeadToTheEndWithinSixteenSteps)
	{
		// Walk every combination of a main diagonal run and a perpendicular run
		// of up to 16 steps each, from an even and an odd row; the legs found
		// for the end cell must lead back to it.
		const uint32_t perpendicular[kGridDirectionCount] = {0, 0, 0, 0, 5, 4, 7, 6};
		for (const EntityPos start : {EntityPos(100, 200, 4), EntityPos(100, 201, 4)})
		{
			for (uint32_t mainDirection = 4; mainDirection <= 7; ++mainDirection)
			{
				for (uint32_t firstSteps = 1; firstSteps <= 16; ++firstSteps)
				{
					for (uint32_t secondSteps = 0; secondSteps <= firstSteps; ++secondSteps)
					{
						for (const uint32_t across : {perpendicular[mainDirection], GetOppositeDirection(perpendicular[mainDirection])})
						{
							EntityPos end = start;
							for (uint32_t i = 0; i < firstSteps; ++i)
								StepInDirection(end, mainDirection);
							for (uint32_t i = 0; i < secondSteps; ++i)
								StepInDirection(end, across);
							end.z = 9; // the legs are taken on start's level

							const DiagonalLegs legs = GetDiagonalLegs(start, end);
							ASSERT_LE(legs.m_uiFirstLegSteps, 16u);
							ASSERT_LE(legs.m_uiSecondLegSteps, 16u);
							const uint32_t firstDirection = GetGridDistance(end, start, true).m_uiDirection;
							EntityPos walked = start;
							for (uint32_t i = 0; i < legs.m_uiFirstLegSteps; ++i)
								StepInDirection(walked, firstDirection);
							for (uint32_t i = 0; i < legs.m_uiSecondLegSteps; ++i)
								StepInDirection(walked, legs.m_uiSecondLegDirection);
							EXPECT_EQ(walked, EntityPos(end.x, end.y, start.z))
								<< Describe(start) << " to " << Describe(end);
						}
					}
				}
			}
		}
	}

	TEST(GridGeometryTest, DiagonalLegsBeyondSixteenStepsFallBackToTheDistance)
	{
		const EntityPos start(50, 100, 0);
		EntityPos end = start;
		for (int i = 0; i < 20; ++i)
			StepDownRight(end);
		for (int i = 0; i < 18; ++i)
			StepUpRight(end);
		const DiagonalLegs legs = GetDiagonalLegs(start, end);
		EXPECT_EQ(legs.m_uiFirstLegSteps, GetGridDistance(end, start, true).m_uiDistance);
		EXPECT_EQ(legs.m_uiSecondLegSteps, 0u);
		EXPECT_EQ(legs.m_uiSecondLegDirection, 0u);
	}

	struct AreaCase
	{
		EntityPos corner;
		EntityPos start;
		std::vector<EntityPos> cells;
	};

	TEST(GridGeometryTest, DraggedAreas)
	{
		const AreaCase cases[] = {
			{{10, 10, 3}, {10, 10, 3}, OnLevel({{10, 10}}, 3)},
			{{11, 11, 3}, {10, 10, 3}, OnLevel({{10, 10}, {10, 9}, {10, 11}, {11, 10}, {11, 12}, {11, 11}}, 3)},
			{{12, 14, 3}, {10, 10, 3}, OnLevel({{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}}, 3)},
			// A drag up-left from an odd row: three along up-left, two down-left.
			{{8, 10, 1}, {10, 11, 1},
			 OnLevel({{10, 11}, {10, 12}, {9, 13}, {10, 10}, {9, 11}, {9, 12}, {9, 9}, {9, 10}, {8, 11}, {9, 8}, {8, 9}, {8, 10}}, 1)},
		};
		for (const AreaCase& c : cases)
			EXPECT_EQ(GetGridArea(c.corner, c.start), c.cells) << Describe(c.start) << " to " << Describe(c.corner);
	}

	TEST(GridGeometryTest, DraggedAreaIsAFilledParallelogram)
	{
		const EntityPos start(30, 60, 2);
		EntityPos corner = start;
		for (int i = 0; i < 3; ++i)
			StepDownLeft(corner);
		for (int i = 0; i < 4; ++i)
			StepDownRight(corner);
		const std::vector<EntityPos> cells = GetGridArea(corner, start);
		EXPECT_EQ(cells.size(), 4u * 5u);
		EXPECT_EQ(cells.front(), start);
		EXPECT_EQ(cells.back(), corner);
		const std::set<EntityPos> distinct(cells.begin(), cells.end());
		EXPECT_EQ(distinct.size(), cells.size());
	}

	TEST(GridGeometryTest, LongDragGivesOnlyTheEdge)
	{
		const EntityPos start(50, 100, 0);
		EntityPos corner = start;
		for (int i = 0; i < 20; ++i)
			StepDownRight(corner);
		for (int i = 0; i < 18; ++i)
			StepUpRight(corner);
		const std::vector<EntityPos> cells = GetGridArea(corner, start);
		const uint32_t distance = GetGridDistance(corner, start, true).m_uiDistance;
		ASSERT_EQ(cells.size(), distance + 1);
		EntityPos expected = start;
		const uint32_t direction = GetGridDistance(corner, start, true).m_uiDirection;
		for (const EntityPos& cell : cells)
		{
			EXPECT_EQ(cell, expected);
			StepInDirection(expected, direction);
		}
	}

	// A grid larger than any wedge below, so that no case is cut.
	constexpr GridExtent kOpenGrid{1000, 2000};

	struct WedgeCase
	{
		uint32_t facing;
		EntityPos origin;
		uint32_t range;
		std::vector<EntityPos> cells;
	};

	TEST(GridGeometryTest, ViewWedges)
	{
		const WedgeCase cases[] = {
			{eGridDirectionUpLeft, {10, 10, 0}, 1, OnLevel({{9, 10}, {9, 9}}, 0)},
			{eGridDirectionUp, {10, 10, 0}, 0, {}},
			// Straight: k spine steps then R row steps, for each k.
			{eGridDirectionUp, {10, 10, 0}, 2,
			 OnLevel({{9, 9}, {10, 8}, {10, 7}, {9, 9}, {9, 8}, {9, 7}, {10, 6}}, 0)},
			{eGridDirectionDown, {10, 10, 0}, 1, OnLevel({{10, 11}, {10, 12}}, 0)},
			{eGridDirectionRight, {10, 11, 0}, 1, OnLevel({{11, 10}, {11, 11}}, 0)},
			{eGridDirectionLeft, {10, 11, 0}, 1, OnLevel({{10, 12}, {9, 11}}, 0)},
			// Diagonal: k spine steps then 2k - 1 row steps.
			{eGridDirectionUpRight, {10, 10, 0}, 2,
			 OnLevel({{10, 8}, {10, 9}, {10, 8}, {10, 6}, {10, 7}, {11, 8}, {11, 9}}, 0)},
			{eGridDirectionDownLeft, {10, 10, 0}, 1, OnLevel({{10, 12}, {9, 11}}, 0)},
			{eGridDirectionDownRight, {10, 11, 0}, 1, OnLevel({{11, 11}, {11, 12}}, 0)},
			// A facing above 7 counts as up.
			{9, {10, 10, 0}, 1, OnLevel({{9, 9}, {10, 8}}, 0)},
			// A refused row step ends the query; a refused spine step does not.
			{eGridDirectionUp, {10, 2, 0}, 2, OnLevel({{9, 1}, {10, 0}}, 0)},
			{eGridDirectionUpLeft, {0, 10, 0}, 1, OnLevel({{0, 10}, {0, 9}}, 0)},
		};
		for (const WedgeCase& c : cases)
			EXPECT_EQ(GetPositionsInViewWedge(c.origin, c.facing, c.range, kOpenGrid), c.cells)
				<< "facing " << c.facing << " range " << c.range << " from " << Describe(c.origin);
	}

	TEST(GridGeometryTest, StraightWedgeCoversItsQuadrant)
	{
		// Facing down with range R covers R x R cells between the two lower
		// diagonals, each cell in the facing's field of view.
		const EntityPos origin(20, 40, 0);
		constexpr uint32_t kRange = 4;
		const std::vector<EntityPos> cells = GetPositionsInViewWedge(origin, eGridDirectionDown, kRange, kOpenGrid);
		const std::set<EntityPos> distinct(cells.begin(), cells.end());
		EXPECT_EQ(distinct.size(), kRange * (kRange + 1));
		for (const EntityPos& cell : distinct)
		{
			const GridDistance toCell = GetGridDistance(cell, origin, false);
			EXPECT_TRUE(IsDirectionInFieldOfView(toCell.m_uiDirection, eGridDirectionDown)) << Describe(cell);
		}
	}

	// A reach from outside (a unit's perception read from a damaged file) must
	// not make work beyond the world: for every facing and from the corners,
	// the edges and the middle of a small world, a wedge of a huge reach
	// holds the same cells of the world, first seen in the same order, as a
	// wedge whose rows already run far past the world, and its size is
	// bounded by the world's.
	TEST(GridGeometryTest, AHugeReachMakesNoWorkBeyondTheWorld)
	{
		constexpr GridExtent kWorld{8, 16};
		// The cells of the world in the order they first come: at the top and
		// left edges a wedge stalls and gives cells again, and whoever looks
		// at a cell twice sees nothing new the second time.
		const auto inWorld = [&](const std::vector<EntityPos>& cells)
		{
			std::vector<EntityPos> kept;
			std::set<EntityPos> seen;
			for (const EntityPos& cell : cells)
				if (cell.x < kWorld.m_uiColumns && cell.y < kWorld.m_uiRows && seen.insert(cell).second)
					kept.push_back(cell);
			return kept;
		};
		const EntityPos origins[] = {{0, 0, 1}, {7, 0, 1}, {0, 15, 1}, {7, 15, 1}, {4, 8, 1}, {3, 9, 1}, {0, 7, 1}};
		for (uint32_t facing = 0; facing < kGridDirectionCount; ++facing)
			for (const EntityPos& origin : origins)
			{
				SCOPED_TRACE(testing::Message() << "facing " << facing << " from " << Describe(origin));
				const std::vector<EntityPos> huge = GetPositionsInViewWedge(origin, facing, UINT32_MAX, kWorld);
				const std::vector<EntityPos> reference = GetPositionsInViewWedge(origin, facing, 100, kOpenGrid);
				EXPECT_EQ(inWorld(huge), inWorld(reference));
				const uint32_t bound = BoundReachToGrid(origin, UINT32_MAX, kWorld);
				EXPECT_LE(bound, kWorld.m_uiColumns + kWorld.m_uiRows / 2 + 1);
				EXPECT_LE(huge.size(), 8u * bound * (bound + 1));
			}
		// A reach inside the bound is kept as it is.
		EXPECT_EQ(BoundReachToGrid({4, 8, 1}, 3, kWorld), 3u);
	}

	TEST(GridGeometryTest, FieldOfView)
	{
		// For each facing, the three directions it sees.
		const std::vector<uint32_t> seen[kGridDirectionCount] = {
			{4, 0, 5}, {7, 1, 6}, {5, 2, 7}, {6, 3, 4}, {3, 4, 0}, {0, 5, 2}, {1, 6, 3}, {2, 7, 1},
		};
		for (uint32_t facing = 0; facing < 10; ++facing)
		{
			const std::vector<uint32_t>& visible = seen[facing < kGridDirectionCount ? facing : 0];
			for (uint32_t direction = 0; direction < 10; ++direction)
			{
				const bool bExpected = std::find(visible.begin(), visible.end(), direction) != visible.end();
				EXPECT_EQ(IsDirectionInFieldOfView(direction, facing), bExpected) << direction << " facing " << facing;
			}
		}
	}
}
