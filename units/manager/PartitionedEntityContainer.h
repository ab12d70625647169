#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/EntityPos.h"

class ICharacterEntity;
class ISFXInterface;

// The units of one square of the world, keyed by the cell each stands on
// (and, during a step, the cell it has reserved). A cell holds at most one
// unit. Positions whose packed keys collide stay apart: keys compare by field.
using EntityPartition = std::unordered_map<EntityPos, std::shared_ptr<ICharacterEntity>, EntityPosHash>;

// The entity manager's spatial index: the world cut into squares of 64 x 64
// cells, every level of a square in one partition, so that the unit on a
// cell is one hash look-up and the units near a cell are in a few small maps.
// The container holds a strong reference to every stored unit; partition
// pointers it hands out stay valid until the next Initialise or Clear, and
// only the container's own operations change what the partitions hold.
// The container never looks into what it stores unless its owner asks it
// to count each partition's entries by side.
class CPartitionedEntityContainer
{
public:
	static constexpr uint32_t kPartitionShift = 6;
	static constexpr uint32_t kPartitionSize = 1u << kPartitionShift;

	// A 1 x 1 grid without partitions until Initialise.
	CPartitionedEntityContainer() = default;
	~CPartitionedEntityContainer();
	CPartitionedEntityContainer(const CPartitionedEntityContainer&) = delete;
	CPartitionedEntityContainer& operator=(const CPartitionedEntityContainer&) = delete;

	// ---- set-up ---------------------------------------------------------
	// Throws away every partition and entry and builds empty partitions for
	// a world of that many cells. A partly covered square at the right or
	// bottom edge gets its own partition, so every cell has one. A size of 0
	// or over the world map's limits is refused (Error entry, no effect).
	void Initialise(uint32_t worldColumns, uint32_t worldRows);
	// Drops every partition and the references it holds; the grid size stays.
	void Clear();

	// With counting on, every entry stored from then on is counted by its
	// unit's side, so a stored unit must not change sides. The count lets
	// the side walk below pass over partitions; without it every partition
	// the walk touches is visited.
	void CountSides(bool bCount) { m_bCountSides = bCount; }

	// Asked for a controlled shutdown when a request lies outside the grid;
	// not owned.
	void SetSFXCallback(ISFXInterface* pCallback) { m_pSFXCallback = pCallback; }

	uint32_t GetPartitionColumns() const { return m_uiPartitionColumns; }
	uint32_t GetPartitionRows() const { return m_uiPartitionRows; }
	size_t GetPartitionCount() const { return m_vecPartitions.size(); }

	// ---- partitions -----------------------------------------------------
	// The partition column and row a position lies in; the level plays no part.
	static void GetPartitionIndex(const EntityPos& pos, uint32_t& column, uint32_t& row);

	// A request outside the grid writes an Error entry, asks the callback for
	// a controlled shutdown and gives the first partition, so the caller
	// finishes its work while the emergency save runs; without a callback it
	// is a critical error. With no partition at all (before Initialise) the
	// same failure gives null.
	EntityPartition* GetPartition(uint32_t column, uint32_t row);
	const EntityPartition* GetPartition(uint32_t column, uint32_t row) const;

	// ---- entries --------------------------------------------------------
	// False, with nothing changed, when the position already holds a unit.
	bool AddEntity(const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity);
	// The out pointer is left as it was when the position holds none.
	bool GetEntity(const EntityPos& pos, std::shared_ptr<ICharacterEntity>& spEntity) const;
	// False when the position held none.
	bool RemoveEntity(const EntityPos& pos);

	size_t GetEntryCount() const;
	// Every entry of every partition, partitions in index order.
	void ForEachEntry(const std::function<void(const EntityPos&, const std::shared_ptr<ICharacterEntity>&)>& visit) const;

	// ---- neighbourhood --------------------------------------------------
	// The partitions a search of that radius around the position visits: its
	// own, then at most one horizontal neighbour (left before right), the
	// diagonal one and one vertical neighbour (up before down), each taken
	// when the radius reaches past the edge of the own partition.
	std::vector<EntityPartition*> GetPartitionsNear(const EntityPos& pos, uint32_t radius);

	// Every partition that overlaps the rectangle [x - columnRadius,
	// x + columnRadius] x [y - rowRadius, y + rowRadius], clipped to the
	// grid, in index order. GetPartitionsNear misses partitions when the
	// radius is larger than a partition or reaches past two opposite edges,
	// so a search that must see every unit within reach walks this instead.
	// On the staggered grid a distance of d steps spans d columns but 2 x d
	// rows, so such a caller passes rowRadius = 2 x columnRadius.
	void ForEachPartitionOverlapping(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius,
	                                 const std::function<void(EntityPartition&)>& visit);
	void ForEachPartitionOverlapping(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius,
	                                 const std::function<void(const EntityPartition&)>& visit) const;
	// The same walk, passing over the partitions that, by the side counts,
	// hold no unit of the side and no empty entry: a search for one side's
	// units need not look through a crowd of the other's.
	void ForEachPartitionOverlappingSide(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius,
	                                     bool bPlayerSide,
	                                     const std::function<void(const EntityPartition&)>& visit) const;
	// The entries of that walk's partitions that lie inside the rectangle,
	// partition by partition in index order and each partition's in its own
	// order, as a walk through its whole map would meet them. Entries
	// outside the rectangle may be met too; every empty entry of a visited
	// partition is. A search near a cell so looks at the units near it, not
	// at every unit of a crowded partition.
	using EntryVisitor = std::function<void(const EntityPos&, const std::shared_ptr<ICharacterEntity>&)>;
	void ForEachEntryNear(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius, bool bPlayerSide,
	                      const EntryVisitor& visit) const;

private:
	// Entries of a partition by what they hold.
	struct SideCounts
	{
		uint32_t uPlayer = 0;
		uint32_t uOther = 0;
		uint32_t uEmpty = 0;
	};
	static uint32_t& CountOf(SideCounts& counts, const std::shared_ptr<ICharacterEntity>& spEntity);
	void Count(size_t index, const std::shared_ptr<ICharacterEntity>& spEntity, bool bAdded);
	bool IsPassedOver(size_t index, bool bPlayerSide) const;

	// A partition's entries filed by small squares of cells, each square's in
	// the order the partition's map gives them, with that order's rank. It
	// is made when a search needs it and stays good until the partition
	// changes.
	static constexpr uint32_t kSquareColumnShift = 2; // 4 columns
	static constexpr uint32_t kSquareRowShift = 3;    // 8 rows
	static constexpr uint32_t kSquareColumns = kPartitionSize >> kSquareColumnShift;
	static constexpr uint32_t kSquareRows = kPartitionSize >> kSquareRowShift;
	// Partitions with at most this many entries are simply walked.
	static constexpr size_t kSmallPartition = 32;
	struct SquareEntry
	{
		uint32_t uRank;
		const EntityPartition::value_type* pEntry;
	};
	struct SquareIndex
	{
		uint64_t uVersion = 0;
		bool bBuilt = false;
		std::vector<uint32_t> vecSquareStart; // kSquareColumns x kSquareRows + 1 offsets
		std::vector<SquareEntry> vecEntries;
	};
	const SquareIndex& GetSquareIndex(size_t index) const;

	// The index of the partition, or false after the failure path (Error
	// entry, shutdown request or critical error).
	bool FindPartitionIndex(uint32_t column, uint32_t row, size_t& index) const;
	// The partition index range the rectangle covers; false when it misses
	// the grid.
	bool GetOverlappingRange(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius,
	                         uint32_t& firstColumn, uint32_t& lastColumn, uint32_t& firstRow, uint32_t& lastRow) const;

	uint32_t m_uiPartitionColumns = 1;
	uint32_t m_uiPartitionRows = 1;
	std::vector<std::unique_ptr<EntityPartition>> m_vecPartitions; // row-major
	std::vector<SideCounts> m_vecSideCounts;                       // by partition index
	bool m_bCountSides = false;
	bool m_bCountsComplete = true; // every entry stored was counted
	std::vector<uint64_t> m_vecVersions;          // by partition index; rises with every change
	mutable std::vector<SquareIndex> m_vecSquares; // by partition index, made on demand
	ISFXInterface* m_pSFXCallback = nullptr;
};
