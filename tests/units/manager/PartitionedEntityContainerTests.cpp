/*
 * Tests the container that splits a world into squares of 64 x 64 cells and keeps the units of
 * each square in a partition of its own. The tests store fake unit pointers, then check lookups by
 * pointer identity, ownership by reference count, and error handling through the log text and the
 * calls recorded by the callback fake. The two partition queries are checked with fixed cases and
 * against plain walks over random input. Most tests call Initialise first, because without it
 * there are no partitions to work on.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/KelvraLog.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/world/fakes/RecordingSFX.h"
#include "units/manager/PartitionedEntityContainer.h"

namespace
{
	// The container only stores, hands back and drops unit pointers; it never
	// calls a unit. So the tests' units are distinct non-null pointers made
	// with the aliasing constructor over one owner: pointer identity is all
	// that is compared, and the owner's use count tells how many references
	// the container still holds.
	class CFakeUnits
	{
	public:
		// The pointer shares ownership of the array but points at element i, so two calls with the
		// same i compare equal. It must not be dereferenced as a unit, and an i of 4096 or more
		// makes at() throw.
		std::shared_ptr<ICharacterEntity> Get(size_t i) const
		{
			return std::shared_ptr<ICharacterEntity>(m_spOwner, reinterpret_cast<ICharacterEntity*>(&m_spOwner->at(i)));
		}
		// Takes off the one reference held by m_spOwner itself. Pointers kept by a test count too,
		// which is why tests reset their local pointer before checking the number.
		long References() const { return m_spOwner.use_count() - 1; }

	private:
		std::shared_ptr<std::array<int, 4096>> m_spOwner = std::make_shared<std::array<int, 4096>>();
	};

	// Gives an empty string when there is no log path or the file can't be opened, so a message
	// check then fails instead of crashing.
	std::string ReadLogText()
	{
		const std::string path = CKelvraLog::GetInstance()->GetLogFilePath();
		if (path.empty())
			return std::string();
		std::ifstream file(MapPath(path), std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// Whether the log has gained the message since it was logSize long.
	bool LoggedSince(size_t logSize, const std::string& message)
	{
		// Searching from the old size keeps an equal message logged by an earlier test or loop
		// pass from counting. The size must be taken before the call under test.
		return ReadLogText().find(message, logSize) != std::string::npos;
	}

	using PartitionCell = std::pair<uint32_t, uint32_t>; // partition column, row

	// Which partition of the container each pointer is.
	std::vector<PartitionCell> Cells(CPartitionedEntityContainer& container, const std::vector<EntityPartition*>& partitions)
	{
		// Partitions are known only by address, so the grid is walked once to map each address
		// back to its column and row. A null or foreign pointer makes at() throw below.
		std::map<const EntityPartition*, PartitionCell> where;
		for (uint32_t row = 0; row < container.GetPartitionRows(); ++row)
			for (uint32_t column = 0; column < container.GetPartitionColumns(); ++column)
				where[container.GetPartition(column, row)] = {column, row};
		std::vector<PartitionCell> cells;
		for (const EntityPartition* pPartition : partitions)
			cells.push_back(where.at(pPartition));
		return cells;
	}

	struct SizeCase
	{
		uint32_t worldColumns, worldRows;
		// Expected partition counts: the world size divided by 64, rounded up, so 65 x 129 cells
		// give 2 x 3.
		uint32_t columns, rows;
	};

	// The three world sizes, and the sizes at and around one partition up to
	// the largest world a map file may hold. A partly covered square at the
	// right or bottom edge is a partition of its own.
	const SizeCase kSizeCases[] = {
		{256, 512, 4, 8},   {512, 1024, 8, 16}, {1024, 2048, 16, 32}, {1, 1, 1, 1},        {63, 63, 1, 1},
		{64, 64, 1, 1},     {65, 129, 2, 3},    {100, 100, 2, 2},     {4096, 8192, 64, 128}, {1, 8192, 1, 128},
	};
}

TEST(PartitionedEntityContainer, GridCoversEveryCellOfTheWorld)
{
	const CFakeUnits units;
	for (const SizeCase& c : kSizeCases)
	{
		SCOPED_TRACE(std::to_string(c.worldColumns) + " x " + std::to_string(c.worldRows));
		CRecordingSFX sfx;
		CPartitionedEntityContainer container;
		container.SetSFXCallback(&sfx);
		container.Initialise(c.worldColumns, c.worldRows);
		EXPECT_EQ(container.GetPartitionColumns(), c.columns);
		EXPECT_EQ(container.GetPartitionRows(), c.rows);
		EXPECT_EQ(container.GetPartitionCount(), static_cast<size_t>(c.columns) * c.rows);

		// The four corners and the middle each land in their own partition.
		const EntityPos cells[] = {{0, 0, 0},
		                           {c.worldColumns - 1, 0, 1},
		                           {0, c.worldRows - 1, 2},
		                           {c.worldColumns - 1, c.worldRows - 1, 3},
		                           {c.worldColumns / 2, c.worldRows / 2, 4}};
		// In small worlds several of these cells share a column and row, in a 1 x 1 world all five
		// do. Their levels 0 to 4 keep them separate entries, so each add must still succeed.
		for (size_t i = 0; i < std::size(cells); ++i)
		{
			EXPECT_TRUE(container.AddEntity(cells[i], units.Get(i)));
			uint32_t column = 0, row = 0;
			CPartitionedEntityContainer::GetPartitionIndex(cells[i], column, row);
			EXPECT_EQ(column, cells[i].x / 64);
			EXPECT_EQ(row, cells[i].y / 64);
			EXPECT_EQ(container.GetPartition(column, row)->count(cells[i]), 1u);
		}
		EXPECT_EQ(container.GetEntryCount(), std::size(cells));
		// A recorded call would mean that a valid cell had been treated as out of range.
		EXPECT_TRUE(sfx.m_vecCalls.empty());
	}
}

TEST(PartitionedEntityContainer, LastCellOfTheMiddleWorld)
{
	const CFakeUnits units;
	CPartitionedEntityContainer container;
	container.Initialise(512, 1024);
	ASSERT_EQ(container.GetPartitionCount(), 128u);
	for (uint32_t row = 0; row < 16; ++row)
		for (uint32_t column = 0; column < 8; ++column)
			EXPECT_TRUE(container.GetPartition(column, row)->empty());

	// 511 / 64 is 7 and 1023 / 64 is 15, the last column and row of the 8 x 16 grid.
	const EntityPos last(511, 1023, 6);
	uint32_t column = 0, row = 0;
	CPartitionedEntityContainer::GetPartitionIndex(last, column, row);
	EXPECT_EQ(column, 7u);
	EXPECT_EQ(row, 15u);
	ASSERT_TRUE(container.AddEntity(last, units.Get(0)));

	// Index 127 is the last partition in row-major order.
	ASSERT_TRUE(container.AddEntity({0, 0, 0}, units.Get(1)));
	// The far cell was added first, so this order shows that the walk follows the partition index
	// (0, then 15 * 8 + 7 = 127) and not the order of adding.
	std::vector<EntityPos> order;
	container.ForEachEntry([&](const EntityPos& pos, const std::shared_ptr<ICharacterEntity>&) { order.push_back(pos); });
	EXPECT_EQ(order, (std::vector<EntityPos> {{0, 0, 0}, last}));
	EXPECT_EQ(container.GetPartition(7, 15)->count(last), 1u);
}

TEST(PartitionedEntityContainer, RefusedSizesChangeNothing)
{
	const CFakeUnits units;
	CPartitionedEntityContainer container;
	container.Initialise(256, 512);
	ASSERT_TRUE(container.AddEntity({3, 4, 5}, units.Get(0)));

	// A zero on either side, one cell above each limit of 4096 x 8192, and the largest values.
	// After each refusal the old 4 x 8 grid and its one unit must still be there.
	const std::pair<uint32_t, uint32_t> sizes[] = {{0, 64}, {64, 0}, {0, 0}, {4097, 64}, {64, 8193}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
	for (const auto& [columns, rows] : sizes)
	{
		const size_t logged = ReadLogText().size();
		container.Initialise(columns, rows);
		EXPECT_TRUE(LoggedSince(logged, "CPartitionedEntityContainer::Initialise refused a world of " +
		                                     std::to_string(columns) + " x " + std::to_string(rows) + " cells"))
		    << columns << " x " << rows;
		EXPECT_EQ(container.GetPartitionColumns(), 4u);
		EXPECT_EQ(container.GetPartitionRows(), 8u);
		EXPECT_EQ(container.GetPartitionCount(), 32u);
		EXPECT_EQ(container.GetEntryCount(), 1u);
	}
}

TEST(PartitionedEntityContainer, AddGetRemove)
{
	const CFakeUnits units;
	CPartitionedEntityContainer container;
	container.Initialise(512, 1024);
	const EntityPos pos(100, 200, 3);

	// Starts with an unrelated unit so the check after the failed lookup can tell that the output
	// was left as it was.
	std::shared_ptr<ICharacterEntity> spFound = units.Get(9);
	EXPECT_FALSE(container.GetEntity(pos, spFound));
	EXPECT_EQ(spFound, units.Get(9));
	EXPECT_FALSE(container.RemoveEntity(pos));

	EXPECT_TRUE(container.AddEntity(pos, units.Get(0)));
	// An add to a taken position is refused, not treated as a replacement: the lookup below still
	// finds unit 0.
	EXPECT_FALSE(container.AddEntity(pos, units.Get(1)));
	EXPECT_TRUE(container.GetEntity(pos, spFound));
	EXPECT_EQ(spFound, units.Get(0));
	// Drops the test's own reference, otherwise the count below would be 3 and not 2.
	spFound.reset();

	// Another level of the same cell is another entry of the same partition.
	const EntityPos above(100, 200, 4);
	EXPECT_TRUE(container.AddEntity(above, units.Get(2)));
	// 100 / 64 is 1 and 200 / 64 is 3, and the level plays no part in choosing the partition.
	EXPECT_EQ(container.GetPartition(1, 3)->size(), 2u);
	EXPECT_EQ(container.GetEntryCount(), 2u);
	EXPECT_EQ(units.References(), 2);

	EXPECT_TRUE(container.RemoveEntity(pos));
	EXPECT_FALSE(container.RemoveEntity(pos));
	EXPECT_FALSE(container.GetEntity(pos, spFound));
	EXPECT_EQ(spFound, nullptr);
	EXPECT_TRUE(container.GetEntity(above, spFound));
	EXPECT_EQ(spFound, units.Get(2));
	spFound.reset();
	EXPECT_EQ(units.References(), 1);
}

// Rows of 256 and more make different cells share a packed key; each keeps
// its own unit.
TEST(PartitionedEntityContainer, CellsWithTheSameKeyStayApart)
{
	const CFakeUnits units;
	CPartitionedEntityContainer container;
	// One column of eight partitions: a, c and d fall into row 0 while b, at y 256, falls into row
	// 4. The pair c and d therefore shares both key and partition, and only comparing the full
	// position can tell them apart.
	container.Initialise(64, 512);
	const EntityPos a(1, 0, 0);
	const EntityPos b(0, 256, 0);
	// Guards the premise: if the packing changed and these keys differed, the test would pass
	// without testing a collision.
	ASSERT_EQ(GetEntityPosKey(a), GetEntityPosKey(b));
	const EntityPos c(0, 1, 0);
	const EntityPos d(0, 0, 256);
	ASSERT_EQ(GetEntityPosKey(c), GetEntityPosKey(d));

	EXPECT_TRUE(container.AddEntity(a, units.Get(0)));
	EXPECT_TRUE(container.AddEntity(b, units.Get(1)));
	EXPECT_TRUE(container.AddEntity(c, units.Get(2)));
	EXPECT_TRUE(container.AddEntity(d, units.Get(3)));
	std::shared_ptr<ICharacterEntity> spFound;
	const std::pair<EntityPos, size_t> expected[] = {{a, 0}, {b, 1}, {c, 2}, {d, 3}};
	for (const auto& [pos, unit] : expected)
	{
		EXPECT_TRUE(container.GetEntity(pos, spFound));
		EXPECT_EQ(spFound, units.Get(unit));
	}
	// Removing one cell of a pair with equal keys must not take the other with it.
	EXPECT_TRUE(container.RemoveEntity(a));
	EXPECT_TRUE(container.GetEntity(b, spFound));
	EXPECT_EQ(spFound, units.Get(1));
}

TEST(PartitionedEntityContainer, ClearAndSecondInitialiseReleaseEveryUnit)
{
	// Declared outside the inner scope so that the count can still be read once the container has
	// been destroyed.
	const CFakeUnits units;
	{
		CPartitionedEntityContainer container;
		container.Initialise(256, 512);
		// The last cell is 245, 490, just inside the 256 x 512 world.
		for (uint32_t i = 0; i < 50; ++i)
			ASSERT_TRUE(container.AddEntity({i * 5, i * 10, 1}, units.Get(i)));
		EXPECT_EQ(units.References(), 50);

		// A second successful Initialise drops the stored units and does not move them into the
		// new grid.
		container.Initialise(512, 1024);
		EXPECT_EQ(units.References(), 0);
		EXPECT_EQ(container.GetEntryCount(), 0u);
		EXPECT_EQ(container.GetPartitionCount(), 128u);

		ASSERT_TRUE(container.AddEntity({7, 7, 7}, units.Get(0)));
		container.Clear();
		EXPECT_EQ(units.References(), 0);
		EXPECT_EQ(container.GetPartitionCount(), 0u);
		// Clear removes the partitions but leaves the column and row numbers, so only the
		// partition count tells whether the container can be used.
		EXPECT_EQ(container.GetPartitionColumns(), 8u);
		EXPECT_EQ(container.GetPartitionRows(), 16u);

		// Shows that a cleared container can be set up again, and leaves one unit inside for the
		// destructor to release.
		container.Initialise(256, 512);
		ASSERT_TRUE(container.AddEntity({7, 7, 7}, units.Get(0)));
		EXPECT_EQ(units.References(), 1);
	}
	EXPECT_EQ(units.References(), 0);
}

// No position: the Error entry, the request for a controlled shutdown, and
// the operation goes on in the first partition.
TEST(PartitionedEntityContainer, OutOfRangeFallsBackToTheFirstPartition)
{
	const CFakeUnits units;
	CRecordingSFX sfx;
	CPartitionedEntityContainer container;
	container.SetSFXCallback(&sfx);
	container.Initialise(512, 1024);
	// Dividing 0xFFFFFFFF by 64 gives 67108863, the column named in the message below.
	const EntityPos nowhere(0xFFFFFFFFu, 5, 5);

	const size_t logged = ReadLogText().size();
	EXPECT_TRUE(container.AddEntity(nowhere, units.Get(0)));
	EXPECT_TRUE(LoggedSince(logged, "Invalid partition index [67108863][0] passed to partitioned entity container "
	                                "which has boundaries [8][16]."));
	// The fake only records the request and returns, which lets the operation go on in partition
	// 0, 0.
	EXPECT_EQ(sfx.m_vecCalls, std::vector<std::string> {"OnErrorAttemptControlledShutdown"});
	EXPECT_EQ(container.GetPartition(0, 0)->count(nowhere), 1u);

	std::shared_ptr<ICharacterEntity> spFound;
	// Lookup and removal take the same fallback as the add, so they find the unit there. Each
	// reports the error again, hence three requests in all.
	EXPECT_TRUE(container.GetEntity(nowhere, spFound));
	EXPECT_EQ(spFound, units.Get(0));
	EXPECT_TRUE(container.RemoveEntity(nowhere));
	EXPECT_EQ(sfx.Count("OnErrorAttemptControlledShutdown"), 3u);

	// Column 8 and row 16 are each one past the end of the 8 x 16 grid.
	EXPECT_EQ(container.GetPartition(8, 0), container.GetPartition(0, 0));
	EXPECT_EQ(container.GetPartition(0, 16), container.GetPartition(0, 0));
}

// Before Initialise, or after Clear, there is no partition to fall back on:
// every operation fails cleanly.
TEST(PartitionedEntityContainer, WithoutPartitionsEveryOperationFails)
{
	const CFakeUnits units;
	CRecordingSFX sfx;
	CPartitionedEntityContainer fresh;
	fresh.SetSFXCallback(&sfx);
	CPartitionedEntityContainer cleared;
	cleared.SetSFXCallback(&sfx);
	cleared.Initialise(128, 128);
	cleared.Clear();

	for (CPartitionedEntityContainer* pContainer : {&fresh, &cleared})
	{
		// Both containers report to the same fake, so its calls are cleared before each pass.
		sfx.m_vecCalls.clear();
		const size_t logged = ReadLogText().size();
		EXPECT_EQ(pContainer->GetPartition(0, 0), nullptr);
		EXPECT_TRUE(LoggedSince(logged, "Indicated 1D index [0] on partitioned entity container exceeds zero index "
		                                "size of container [0]."));
		EXPECT_EQ(std::as_const(*pContainer).GetPartition(0, 0), nullptr);
		EXPECT_FALSE(pContainer->AddEntity({1, 1, 1}, units.Get(0)));
		std::shared_ptr<ICharacterEntity> spFound = units.Get(1);
		EXPECT_FALSE(pContainer->GetEntity({1, 1, 1}, spFound));
		// A failed lookup leaves the caller's pointer alone here too.
		EXPECT_EQ(spFound, units.Get(1));
		EXPECT_FALSE(pContainer->RemoveEntity({1, 1, 1}));
		EXPECT_TRUE(pContainer->GetPartitionsNear({1, 1, 1}, 100).empty());
		// Compares the number of shutdown requests with the number of all calls, so no other kind
		// of call may have been recorded.
		EXPECT_EQ(sfx.Count("OnErrorAttemptControlledShutdown"), sfx.m_vecCalls.size());
		EXPECT_GE(sfx.m_vecCalls.size(), 5u);

		// Unlike the calls above, walking and counting need no fallback partition: they simply
		// meet nothing.
		size_t visited = 0;
		pContainer->ForEachPartitionOverlapping({1, 1, 1}, 100, 200, [&](EntityPartition&) { ++visited; });
		EXPECT_EQ(visited, 0u);
		EXPECT_EQ(pContainer->GetEntryCount(), 0u);
	}
	// The refused adds must not have kept a reference to the unit.
	EXPECT_EQ(units.References(), 0);
}

// EXPECT_EXIT runs each block in a child process and matches the text against its error output.
// Neither block registers a callback; the first asks for a column past the grid, the second looks
// up a cell before Initialise.
TEST(PartitionedEntityContainerDeathTest, OutOfRangeWithoutCallbackIsACriticalError)
{
	EXPECT_EXIT(
	    {
		    CPartitionedEntityContainer container;
		    container.Initialise(512, 1024);
		    container.GetPartition(8, 0);
	    },
	    ::testing::ExitedWithCode(3), "m_pSFXCallback not registered, unable to attempt controlled shutdown");
	EXPECT_EXIT(
	    {
		    CPartitionedEntityContainer container;
		    std::shared_ptr<ICharacterEntity> spFound;
		    container.GetEntity({0, 0, 0}, spFound);
	    },
	    ::testing::ExitedWithCode(3), "m_pSFXCallback not registered, unable to attempt controlled shutdown");
}

TEST(PartitionedEntityContainer, PartitionsNear)
{
	// Expected order is the own partition, the column neighbour, the corner, then the row
	// neighbour. Column 1 covers 64 to 127: from x 70 a radius of 10 reaches 60 and takes column
	// 0. With radius 60 it reaches both 10 and 130, and only the left side is taken. From x 65
	// with radius 70 the left reach would be negative, so the right side is taken instead.
	struct Case { EntityPos pos; uint32_t radius; std::vector<PartitionCell> expected; };
	// On the 8 x 16 grid of the middle world.
	const Case cases[] = {
		{{70, 70, 0}, 10, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
		{{100, 100, 0}, 10, {{1, 1}}},
		{{118, 100, 0}, 10, {{1, 1}}}, // 128 is not past the edge
		{{119, 100, 0}, 10, {{1, 1}, {2, 1}}},
		{{120, 120, 0}, 10, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
		{{100, 70, 0}, 10, {{1, 1}, {1, 0}}},
		{{100, 120, 0}, 10, {{1, 1}, {1, 2}}},
		{{70, 120, 0}, 10, {{1, 1}, {0, 1}, {0, 2}, {1, 2}}},
		// Left wins over right, up over down.
		{{70, 70, 0}, 60, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
		// A radius reaching past column 0 takes no left neighbour at all.
		{{65, 100, 0}, 70, {{1, 1}, {2, 1}, {2, 0}, {1, 0}}},
		{{5, 5, 0}, 10, {{0, 0}}},
		{{511, 1023, 0}, 10, {{7, 15}}},
		{{511, 980, 0}, 30, {{7, 15}, {7, 14}}},
		{{500, 1023, 0}, 0, {{7, 15}}},
	};
	CRecordingSFX sfx;
	CPartitionedEntityContainer container;
	container.SetSFXCallback(&sfx);
	container.Initialise(512, 1024);
	for (const Case& c : cases)
		EXPECT_EQ(Cells(container, container.GetPartitionsNear(c.pos, c.radius)), c.expected)
		    << c.pos.x << "," << c.pos.y << " radius " << c.radius;
	EXPECT_TRUE(sfx.m_vecCalls.empty());
}

// Every partition that the rectangle touches, in index order, against a
// plain walk over all partitions, for centres in and around the grid.
TEST(PartitionedEntityContainer, OverlapQueryMatchesEveryPartitionTheRectangleTouches)
{
	// A fixed seed, so that a failing round can be repeated.
	SRand(77);
	for (const SizeCase& size : kSizeCases)
	{
		CRecordingSFX sfx;
		CPartitionedEntityContainer container;
		container.SetSFXCallback(&sfx);
		container.Initialise(size.worldColumns, size.worldRows);
		std::map<const EntityPartition*, PartitionCell> where;
		for (uint32_t row = 0; row < size.rows; ++row)
			for (uint32_t column = 0; column < size.columns; ++column)
				where[container.GetPartition(column, row)] = {column, row};

		for (int round = 0; round < 300; ++round)
		{
			// The centre may lie up to 200 cells beyond the right or bottom edge, where the
			// rectangle can miss the grid altogether.
			const EntityPos centre(static_cast<uint32_t>(Rand()) % (size.worldColumns + 200),
			                       static_cast<uint32_t>(Rand()) % (size.worldRows + 200), 0);
			const uint32_t columnRadius = static_cast<uint32_t>(Rand() % 300);
			// Even rounds use the row radius of twice the column radius that a unit search uses;
			// odd rounds draw it separately.
			const uint32_t rowRadius = round % 2 == 0 ? 2 * columnRadius : static_cast<uint32_t>(Rand() % 300);

			std::vector<PartitionCell> expected;
			// Signed 64-bit sums, because a centre of 10 with a radius of 50 must give -40 and not
			// wrap around.
			const int64_t left = static_cast<int64_t>(centre.x) - columnRadius;
			const int64_t right = static_cast<int64_t>(centre.x) + columnRadius;
			const int64_t top = static_cast<int64_t>(centre.y) - rowRadius;
			const int64_t bottom = static_cast<int64_t>(centre.y) + rowRadius;
			for (uint32_t row = 0; row < size.rows; ++row)
				for (uint32_t column = 0; column < size.columns; ++column)
				{
					const int64_t firstX = int64_t {column} * 64, lastX = firstX + 63;
					const int64_t firstY = int64_t {row} * 64, lastY = firstY + 63;
					// Two ranges with inclusive ends overlap when each starts no later than the
					// other ends. With left at 64, column 0 ends at 63 and is out, while column 1
					// is in.
					if (firstX <= right && lastX >= left && firstY <= bottom && lastY >= top)
						expected.push_back({column, row});
				}

			std::vector<PartitionCell> visited;
			container.ForEachPartitionOverlapping(centre, columnRadius, rowRadius,
			                                      [&](EntityPartition& partition) { visited.push_back(where.at(&partition)); });
			// Comparing vectors also catches a partition visited twice or out of order.
			EXPECT_EQ(visited, expected) << size.worldColumns << " x " << size.worldRows << " centre " << centre.x << ","
			                             << centre.y << " radii " << columnRadius << "," << rowRadius;
			// The const overload is run on the same rectangle and must give the same list.
			std::vector<PartitionCell> visitedConst;
			std::as_const(container).ForEachPartitionOverlapping(
			    centre, columnRadius, rowRadius,
			    [&](const EntityPartition& partition) { visitedConst.push_back(where.at(&partition)); });
			EXPECT_EQ(visitedConst, expected);
		}
		EXPECT_TRUE(sfx.m_vecCalls.empty());
	}
}

// A search of d steps that walks the overlapping partitions with a row
// radius of 2 x d sees every unit within d columns and 2 x d rows; the
// nearby-partition list can miss some once d is larger than a partition.
TEST(PartitionedEntityContainer, OverlapQueryFindsEveryUnitWithinReach)
{
	SRand(5);
	const CFakeUnits units;
	CPartitionedEntityContainer container;
	container.Initialise(1024, 2048);
	std::vector<EntityPos> placed;
	// Repeats until 2000 units are accepted, since a position drawn twice is refused. The unit
	// number is the count so far, which stays below the 4096 that the fakes offer.
	while (placed.size() < 2000)
	{
		const EntityPos pos(static_cast<uint32_t>(Rand()) % 1024, static_cast<uint32_t>(Rand()) % 2048,
		                    static_cast<uint32_t>(Rand()) % 8);
		if (container.AddEntity(pos, units.Get(placed.size())))
			placed.push_back(pos);
	}

	bool bNearMissedOne = false;
	for (int round = 0; round < 200; ++round)
	{
		const EntityPos centre(static_cast<uint32_t>(Rand()) % 1024, static_cast<uint32_t>(Rand()) % 2048, 0);
		// Up to 149 cells, more than two partitions wide, so that the nearby list gets the chance
		// to fall short.
		const uint32_t reach = static_cast<uint32_t>(Rand() % 150);

		// Whole partitions are collected, including units beyond the reach; the loop below asks
		// only whether one within reach is absent.
		std::set<EntityPos> found;
		std::as_const(container).ForEachPartitionOverlapping(centre, reach, 2 * reach, [&](const EntityPartition& partition) {
			for (const auto& entry : partition)
				found.insert(entry.first);
		});
		std::set<EntityPos> near;
		for (const EntityPartition* pPartition : container.GetPartitionsNear(centre, reach))
			for (const auto& entry : *pPartition)
				near.insert(entry.first);

		for (const EntityPos& pos : placed)
		{
			const uint32_t dx = pos.x > centre.x ? pos.x - centre.x : centre.x - pos.x;
			const uint32_t dy = pos.y > centre.y ? pos.y - centre.y : centre.y - pos.y;
			if (dx > reach || dy > 2 * reach)
				continue;
			EXPECT_EQ(found.count(pos), 1u) << pos.x << "," << pos.y << " from " << centre.x << "," << centre.y;
			if (near.count(pos) == 0)
				bNearMissedOne = true;
		}
	}
	// Fixes the known limit of GetPartitionsNear, so this fails if that list ever covers the full
	// reach. From x 100 with reach 90 both sides are crossed and only the left column is listed,
	// so a unit at x 150 in column 2 is missed.
	EXPECT_TRUE(bNearMissedOne);
}
