/*
 * Cuts a cell grid into square partitions, each a hash map from position to a shared unit pointer,
 * and answers look-ups and area searches on them. A position is shifted down to a partition column
 * and row, and their row-major index addresses four parallel vectors: maps, side counts, versions
 * and cached square indexes. Adding and removing go through Count, which raises the version and so
 * makes a cached square index stale. Area searches turn a rectangle into a partition range, may
 * skip partitions by the side counts, and rebuild stale square indexes on demand. Initialise has
 * to run before entries can be stored.
 */
#include "units/manager/PartitionedEntityContainer.h"

#include <algorithm>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/entity/CharacterEntity.h"
#include "world/SFXInterface.h"
#include "world/WorldMap.h"

namespace
{
	// Rounds up: 64 cells give 127 >> 6 = 1 partition, 65 give 128 >> 6 = 2. The sum is made in 64
	// bits because adding 63 near the 32-bit top would wrap.
	uint32_t PartitionsCovering(uint32_t cells)
	{
		return static_cast<uint32_t>((static_cast<uint64_t>(cells) + CPartitionedEntityContainer::kPartitionSize - 1) >>
		                             CPartitionedEntityContainer::kPartitionShift);
	}
}

CPartitionedEntityContainer::~CPartitionedEntityContainer()
{
	Clear();
}

void CPartitionedEntityContainer::Initialise(uint32_t worldColumns, uint32_t worldRows)
{
	// Tested before Clear, so a refused size leaves the present partitions and entries in place.
	// Refusing 0 also keeps both grid sizes at 1 or more, which GetOverlappingRange needs when it
	// subtracts 1.
	if (worldColumns == 0 || worldRows == 0 || worldColumns > CWorldMap::kMaxColumns || worldRows > CWorldMap::kMaxRows)
	{
		CKelvraLog::GetInstance()->Error(FormatString(
		    "CPartitionedEntityContainer::Initialise refused a world of %u x %u cells", worldColumns, worldRows));
		return;
	}

	Clear();
	m_uiPartitionColumns = PartitionsCovering(worldColumns);
	m_uiPartitionRows = PartitionsCovering(worldRows);
	const size_t count = static_cast<size_t>(m_uiPartitionColumns) * m_uiPartitionRows;
	m_vecPartitions.reserve(count);
	for (size_t i = 0; i < count; ++i)
		m_vecPartitions.push_back(std::make_unique<EntityPartition>());
	m_vecSideCounts.assign(count, SideCounts());
	m_bCountsComplete = true;
	m_vecVersions.assign(count, 0);
	m_vecSquares.assign(count, SquareIndex());
}

// Versions restart at 0 with the next Initialise, so the square indexes must go too: a kept one
// could match a new partition's version while pointing at freed entries. The choice made through
// CountSides is kept.
void CPartitionedEntityContainer::Clear()
{
	m_vecPartitions.clear();
	m_vecSideCounts.clear();
	m_bCountsComplete = true;
	m_vecVersions.clear();
	m_vecSquares.clear();
}

// The side is asked afresh on adding and on removing. Had a player unit changed sides in between,
// its removal would be taken from uOther and leave uPlayer one too high.
uint32_t& CPartitionedEntityContainer::CountOf(SideCounts& counts, const std::shared_ptr<ICharacterEntity>& spEntity)
{
	if (!spEntity)
		return counts.uEmpty;
	return spEntity->IsPlayerControlled() ? counts.uPlayer : counts.uOther;
}

// Must run for each successful add or remove, counted or not, because the version tells
// GetSquareIndex to rebuild. An uncounted removal leaves a count too high, which costs a needless
// visit; an uncounted add could leave it too low and hide a unit, so only that stops the counts
// being used, until Clear.
void CPartitionedEntityContainer::Count(size_t index, const std::shared_ptr<ICharacterEntity>& spEntity, bool bAdded)
{
	++m_vecVersions[index];
	if (!m_bCountSides)
	{
		// An entry stored uncounted leaves the counts behind for good.
		m_bCountsComplete = m_bCountsComplete && !bAdded;
		return;
	}
	// The count can already be 0 when the entry was stored uncounted; the test below keeps it from
	// wrapping.
	uint32_t& count = CountOf(m_vecSideCounts[index], spEntity);
	if (bAdded)
		++count;
	else if (count > 0)
		--count;
}

void CPartitionedEntityContainer::GetPartitionIndex(const EntityPos& pos, uint32_t& column, uint32_t& row)
{
	column = pos.x >> kPartitionShift;
	row = pos.y >> kPartitionShift;
}

// While partitions exist, a failed request still returns true with index 0, so the return value
// does not tell a caller that the position lay outside the grid.
bool CPartitionedEntityContainer::FindPartitionIndex(uint32_t column, uint32_t row, size_t& index) const
{
	// With 10 partition columns, row 2 and column 3 give 23. The size test below is needed besides
	// the grid test: the grid is 1 x 1 before Initialise and keeps its size after Clear, yet holds
	// no partition then.
	const size_t wanted = static_cast<size_t>(row) * m_uiPartitionColumns + column;
	if (column >= m_uiPartitionColumns || row >= m_uiPartitionRows)
	{
		CKelvraLog::GetInstance()->Error(FormatString(
		    "Invalid partition index [%u][%u] passed to partitioned entity container which has boundaries [%u][%u].",
		    column, row, m_uiPartitionColumns, m_uiPartitionRows));
	}
	else if (wanted >= m_vecPartitions.size())
	{
		CKelvraLog::GetInstance()->Error(FormatString(
		    "Indicated 1D index [%zu] on partitioned entity container exceeds zero index size of container [%zu].",
		    wanted, m_vecPartitions.size()));
	}
	else
	{
		if (!m_vecPartitions[wanted])
			CKelvraLog::GetInstance()->CriticalError(FormatString(
			    "Invalid partition pointer returned from master partition store for ID [%zu].", wanted));
		index = wanted;
		return true;
	}

	if (m_pSFXCallback == nullptr)
		CKelvraLog::GetInstance()->CriticalError("m_pSFXCallback not registered, unable to attempt controlled shutdown");
	m_pSFXCallback->OnErrorAttemptControlledShutdown();
	// The first partition keeps the caller working until the save is done;
	// before Initialise there is none to fall back on.
	if (m_vecPartitions.empty())
		return false;
	index = 0;
	return true;
}

EntityPartition* CPartitionedEntityContainer::GetPartition(uint32_t column, uint32_t row)
{
	size_t index = 0;
	return FindPartitionIndex(column, row, index) ? m_vecPartitions[index].get() : nullptr;
}

const EntityPartition* CPartitionedEntityContainer::GetPartition(uint32_t column, uint32_t row) const
{
	size_t index = 0;
	return FindPartitionIndex(column, row, index) ? m_vecPartitions[index].get() : nullptr;
}

// Returning before Count when the key exists keeps counts and version in step with the unchanged
// map. A position outside the grid is stored in the first partition under its own key, where a
// later look-up falls back to as well.
bool CPartitionedEntityContainer::AddEntity(const EntityPos& pos, const std::shared_ptr<ICharacterEntity>& spEntity)
{
	uint32_t column = 0, row = 0;
	GetPartitionIndex(pos, column, row);
	size_t index = 0;
	if (!FindPartitionIndex(column, row, index))
		return false;
	if (!m_vecPartitions[index]->emplace(pos, spEntity).second)
		return false;
	Count(index, spEntity, true);
	return true;
}

// A stored empty pointer counts as found: the result is true and spEntity becomes empty, so the
// caller has to test the pointer too.
bool CPartitionedEntityContainer::GetEntity(const EntityPos& pos, std::shared_ptr<ICharacterEntity>& spEntity) const
{
	uint32_t column = 0, row = 0;
	GetPartitionIndex(pos, column, row);
	const EntityPartition* pPartition = GetPartition(column, row);
	if (pPartition == nullptr)
		return false;
	const auto found = pPartition->find(pos);
	if (found == pPartition->end())
		return false;
	spEntity = found->second;
	return true;
}

bool CPartitionedEntityContainer::RemoveEntity(const EntityPos& pos)
{
	uint32_t column = 0, row = 0;
	GetPartitionIndex(pos, column, row);
	size_t index = 0;
	if (!FindPartitionIndex(column, row, index))
		return false;
	EntityPartition& partition = *m_vecPartitions[index];
	const auto found = partition.find(pos);
	if (found == partition.end())
		return false;
	// Count comes first because it reads the unit through found, which erase makes invalid.
	Count(index, found->second, false);
	partition.erase(found);
	return true;
}

size_t CPartitionedEntityContainer::GetEntryCount() const
{
	size_t count = 0;
	for (const std::unique_ptr<EntityPartition>& pPartition : m_vecPartitions)
		count += pPartition->size();
	return count;
}

// Walks the live maps, so visit must not add or remove entries: an insertion can rehash the map
// under the loop.
void CPartitionedEntityContainer::ForEachEntry(
    const std::function<void(const EntityPos&, const std::shared_ptr<ICharacterEntity>&)>& visit) const
{
	for (const std::unique_ptr<EntityPartition>& pPartition : m_vecPartitions)
		for (const auto& [pos, spEntity] : *pPartition)
			visit(pos, spEntity);
}

std::vector<EntityPartition*> CPartitionedEntityContainer::GetPartitionsNear(const EntityPos& pos, uint32_t radius)
{
	std::vector<EntityPartition*> result;
	const auto append = [this, &result](uint32_t column, uint32_t row)
	{
		if (EntityPartition* pPartition = GetPartition(column, row))
			result.push_back(pPartition);
	};

	uint32_t c = 0, r = 0;
	GetPartitionIndex(pos, c, r);
	// In 64 bits: a sum past the top of the 32-bit range still reaches the
	// next partition.
	const uint64_t x0 = static_cast<uint64_t>(c) * kPartitionSize;
	const uint64_t y0 = static_cast<uint64_t>(r) * kPartitionSize;
	const uint64_t xReach = static_cast<uint64_t>(pos.x) + radius;
	const uint64_t yReach = static_cast<uint64_t>(pos.y) + radius;

	// With x = 70 and radius 10 the own column is 1 and x0 is 64; 60 lies below 64, so the left
	// neighbour is taken.
	const bool bLeft = c > 0 && pos.x >= radius && pos.x - radius < x0;
	const bool bRight = static_cast<uint64_t>(c) + 1 < m_uiPartitionColumns && xReach > x0 + kPartitionSize;
	const bool bUp = r > 0 && pos.y >= radius && pos.y - radius < y0;
	const bool bDown = static_cast<uint64_t>(r) + 1 < m_uiPartitionRows && yReach > y0 + kPartitionSize;

	append(c, r);
	if (bLeft || bRight)
	{
		const uint32_t side = bLeft ? c - 1 : c + 1;
		append(side, r);
		if (bUp)
		{
			append(side, r - 1);
			append(c, r - 1);
		}
		else if (bDown)
		{
			append(side, r + 1);
			append(c, r + 1);
		}
	}
	else if (bUp)
		append(c, r - 1);
	else if (bDown)
		append(c, r + 1);
	return result;
}

// A rectangle wholly past the right or bottom edge just gives false, without the log entry and
// shutdown request of FindPartitionIndex. For example, x = 100 with radius 40 spans cells 60 to
// 140, thus partition columns 0 to 2, which a grid of two columns cuts to 0 to 1.
bool CPartitionedEntityContainer::GetOverlappingRange(const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius,
                                                      uint32_t& firstColumn, uint32_t& lastColumn, uint32_t& firstRow,
                                                      uint32_t& lastRow) const
{
	if (m_vecPartitions.empty())
		return false;
	// Cells of the rectangle, clipped at 0 below; in 64 bits so nothing wraps.
	const uint64_t left = centre.x > columnRadius ? centre.x - columnRadius : 0;
	const uint64_t top = centre.y > rowRadius ? centre.y - rowRadius : 0;
	const uint64_t right = static_cast<uint64_t>(centre.x) + columnRadius;
	const uint64_t bottom = static_cast<uint64_t>(centre.y) + rowRadius;
	const uint64_t firstC = left >> kPartitionShift;
	const uint64_t firstR = top >> kPartitionShift;
	if (firstC >= m_uiPartitionColumns || firstR >= m_uiPartitionRows)
		return false;
	firstColumn = static_cast<uint32_t>(firstC);
	firstRow = static_cast<uint32_t>(firstR);
	lastColumn = static_cast<uint32_t>(std::min<uint64_t>(right >> kPartitionShift, m_uiPartitionColumns - 1));
	lastRow = static_cast<uint32_t>(std::min<uint64_t>(bottom >> kPartitionShift, m_uiPartitionRows - 1));
	return true;
}

void CPartitionedEntityContainer::ForEachPartitionOverlapping(const EntityPos& centre, uint32_t columnRadius,
                                                              uint32_t rowRadius,
                                                              const std::function<void(EntityPartition&)>& visit)
{
	uint32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
	if (!GetOverlappingRange(centre, columnRadius, rowRadius, firstColumn, lastColumn, firstRow, lastRow))
		return;
	for (uint32_t row = firstRow; row <= lastRow; ++row)
		for (uint32_t column = firstColumn; column <= lastColumn; ++column)
			visit(*m_vecPartitions[static_cast<size_t>(row) * m_uiPartitionColumns + column]);
}

void CPartitionedEntityContainer::ForEachPartitionOverlapping(const EntityPos& centre, uint32_t columnRadius,
                                                              uint32_t rowRadius,
                                                              const std::function<void(const EntityPartition&)>& visit) const
{
	uint32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
	if (!GetOverlappingRange(centre, columnRadius, rowRadius, firstColumn, lastColumn, firstRow, lastRow))
		return;
	for (uint32_t row = firstRow; row <= lastRow; ++row)
		for (uint32_t column = firstColumn; column <= lastColumn; ++column)
			visit(*m_vecPartitions[static_cast<size_t>(row) * m_uiPartitionColumns + column]);
}

// Skipping is allowed only when the counts can prove that nothing is missed. An empty entry has no
// side, so it keeps its partition in searches for either side.
bool CPartitionedEntityContainer::IsPassedOver(size_t index, bool bPlayerSide) const
{
	const SideCounts& counts = m_vecSideCounts[index];
	return m_bCountSides && m_bCountsComplete && (bPlayerSide ? counts.uPlayer : counts.uOther) == 0 &&
	       counts.uEmpty == 0;
}

void CPartitionedEntityContainer::ForEachPartitionOverlappingSide(
	const EntityPos& centre, uint32_t columnRadius, uint32_t rowRadius, bool bPlayerSide,
	const std::function<void(const EntityPartition&)>& visit) const
{
	uint32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
	if (!GetOverlappingRange(centre, columnRadius, rowRadius, firstColumn, lastColumn, firstRow, lastRow))
		return;
	for (uint32_t row = firstRow; row <= lastRow; ++row)
		for (uint32_t column = firstColumn; column <= lastColumn; ++column)
		{
			const size_t index = static_cast<size_t>(row) * m_uiPartitionColumns + column;
			if (!IsPassedOver(index, bPlayerSide))
				visit(*m_vecPartitions[index]);
		}
}

// Builds the index by a counting sort: tally per square, sum the tallies into start offsets, then
// place the entries. These point into the map, so they hold only while the version matches.
// Although const, the method writes the mutable cache.
const CPartitionedEntityContainer::SquareIndex& CPartitionedEntityContainer::GetSquareIndex(size_t index) const
{
	SquareIndex& squares = m_vecSquares[index];
	// The version alone is not enough: a new partition and an unbuilt index both stand at 0.
	if (squares.bBuilt && squares.uVersion == m_vecVersions[index])
		return squares;
	const EntityPartition& partition = *m_vecPartitions[index];
	const auto squareOf = [](const EntityPos& pos)
	{
		// The mask gives the offset inside the partition. For x = 70, y = 20 the offsets are 6 and
		// 20, so column 1, row 2 and square 2 * 16 + 1 = 33.
		const uint32_t column = (pos.x & (kPartitionSize - 1)) >> kSquareColumnShift;
		const uint32_t row = (pos.y & (kPartitionSize - 1)) >> kSquareRowShift;
		return row * kSquareColumns + column;
	};
	constexpr uint32_t kSquares = kSquareColumns * kSquareRows;
	squares.vecSquareStart.assign(kSquares + 1, 0);
	// Tallies go one slot late so that the running sum yields starts: 2, 0 and 3 entries become
	// offsets 0, 2, 2, 5.
	for (const auto& entry : partition)
		++squares.vecSquareStart[squareOf(entry.first) + 1];
	for (uint32_t square = 0; square < kSquares; ++square)
		squares.vecSquareStart[square + 1] += squares.vecSquareStart[square];
	squares.vecEntries.resize(partition.size());
	// One write cursor per square, copied because the searches need the offsets unmoved.
	std::vector<uint32_t> next(squares.vecSquareStart.begin(), squares.vecSquareStart.end() - 1);
	uint32_t rank = 0;
	for (const auto& entry : partition)
		squares.vecEntries[next[squareOf(entry.first)]++] = SquareEntry{rank++, &entry};
	squares.uVersion = m_vecVersions[index];
	squares.bBuilt = true;
	return squares;
}

// The side selects partitions, not entries, so units of the other side reach visit too and the
// caller must tell them apart.
void CPartitionedEntityContainer::ForEachEntryNear(const EntityPos& centre, uint32_t columnRadius,
                                                   uint32_t rowRadius, bool bPlayerSide,
                                                   const EntryVisitor& visit) const
{
	uint32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
	if (!GetOverlappingRange(centre, columnRadius, rowRadius, firstColumn, lastColumn, firstRow, lastRow))
		return;
	// The rectangle in cells, in 64 bits so that nothing wraps.
	const uint64_t left = centre.x > columnRadius ? centre.x - columnRadius : 0;
	const uint64_t top = centre.y > rowRadius ? centre.y - rowRadius : 0;
	const uint64_t right = static_cast<uint64_t>(centre.x) + columnRadius;
	const uint64_t bottom = static_cast<uint64_t>(centre.y) + rowRadius;
	std::vector<SquareEntry> found;
	for (uint32_t row = firstRow; row <= lastRow; ++row)
		for (uint32_t column = firstColumn; column <= lastColumn; ++column)
		{
			const size_t index = static_cast<size_t>(row) * m_uiPartitionColumns + column;
			if (IsPassedOver(index, bPlayerSide))
				continue;
			const EntityPartition& partition = *m_vecPartitions[index];
			// Small partitions, and those holding an empty entry that the
			// caller must meet wherever it lies, are walked whole.
			if (partition.size() <= kSmallPartition || m_vecSideCounts[index].uEmpty != 0 || !m_bCountSides)
			{
				for (const auto& [pos, spEntity] : partition)
					visit(pos, spEntity);
				continue;
			}
			const SquareIndex& squares = GetSquareIndex(index);
			const uint64_t x0 = static_cast<uint64_t>(column) << kPartitionShift;
			const uint64_t y0 = static_cast<uint64_t>(row) << kPartitionShift;
			// Clips the rectangle to this partition and converts it to squares. With x0 = 64 and
			// cells 70 to 75, the offsets 6 and 11 give square columns 1 to 2.
			const uint32_t firstSquareColumn = static_cast<uint32_t>((std::max(left, x0) - x0) >> kSquareColumnShift);
			const uint32_t lastSquareColumn =
				static_cast<uint32_t>((std::min(right, x0 + kPartitionSize - 1) - x0) >> kSquareColumnShift);
			const uint32_t firstSquareRow = static_cast<uint32_t>((std::max(top, y0) - y0) >> kSquareRowShift);
			const uint32_t lastSquareRow =
				static_cast<uint32_t>((std::min(bottom, y0 + kPartitionSize - 1) - y0) >> kSquareRowShift);
			found.clear();
			for (uint32_t squareRow = firstSquareRow; squareRow <= lastSquareRow; ++squareRow)
			{
				// Neighbouring squares of one row lie side by side in vecEntries, so a single run
				// covers the span. The extra last offset makes the + 1 valid for the final square.
				const uint32_t first = squares.vecSquareStart[squareRow * kSquareColumns + firstSquareColumn];
				const uint32_t last = squares.vecSquareStart[squareRow * kSquareColumns + lastSquareColumn + 1];
				for (uint32_t at = first; at < last; ++at)
				{
					const EntityPos& pos = squares.vecEntries[at].pEntry->first;
					// Squares are coarser than the rectangle: columns 1 to 2 above begin at cell
					// 68, so cells 68 and 69 must be dropped here.
					if (pos.x >= left && pos.x <= right && pos.y >= top && pos.y <= bottom)
						found.push_back(squares.vecEntries[at]);
				}
			}
			// Back into the order of the partition's own walk.
			std::sort(found.begin(), found.end(),
			          [](const SquareEntry& a, const SquareEntry& b) { return a.uRank < b.uRank; });
			// The gathered entries point into the map, so visit must not remove entries from this
			// partition.
			for (const SquareEntry& entry : found)
				visit(entry.pEntry->first, entry.pEntry->second);
		}
}
