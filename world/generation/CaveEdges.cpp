/*
 * Collects destroyed cells in order and replays their edge updates in batches, one task per band
 * of rows. Add stores cell indices until a batch is full, Flush sorts them into per-band slices
 * that keep the order, and ReplayBand works through one slice, rebuilding for each turn what was
 * air at that time. Flush must be called once more after the last Add, or the updates still
 * recorded are not made.
 */
#include "world/generation/CaveEdges.h"

#include <algorithm>

#include "world/WorldMap.h"
#include "world/generation/ExposureReplay.h"

namespace
{

// Cells recorded before a replay: a cell takes about 22 bytes with its
// per-band copies, and the record stays well within the room that the
// per-column tables (three bytes a column) gave back. Every replay wakes the
// workers, so fewer, larger replays are quicker.
uint32_t GetTurnsPerReplay(const CWorldMap& world)
{
	// A sixteenth of one level's cells, but at least 4096: 4000 columns by 1000 rows give 250000,
	// 200 by 100 still give 4096.
	return static_cast<uint32_t>(std::max<uint64_t>(4096, static_cast<uint64_t>(world.GetColumns()) * world.GetRows() / 16));
}

} // namespace

// The bands are cut once here, so a later change of the pool's thread count leaves them as they
// are.
CCaveEdgeRecorder::CCaveEdgeRecorder(CWorldMap& world, CColumnBandPool& pool)
	: m_world(world), m_pool(pool), m_vecBands(pool.MakeBands(world.GetRows()))
{
	m_vecBandOfRow.resize(world.GetRows());
	for (const CColumnBandPool::Band& band : m_vecBands)
		for (uint32_t y = band.uiFirst; y < band.uiEnd; ++y)
			m_vecBandOfRow[y] = band.uiIndex;
	m_uiTurnsPerReplay = GetTurnsPerReplay(world);
	m_vecRecorded.reserve(m_uiTurnsPerReplay);
	m_vecBandStart.resize(m_vecBands.size() + 1);
	m_vecBandNext.resize(m_vecBands.size());
}

void CCaveEdgeRecorder::Add(const EntityPos& pos)
{
	// Flush looks the row up in m_vecBandOfRow, so a row past the grid must not get in.
	if (pos.y >= m_vecBandOfRow.size())
		return;
	m_vecRecorded.push_back(static_cast<uint32_t>(m_world.CellIndex(pos.z, pos.x, pos.y)));
	if (m_vecRecorded.size() >= m_uiTurnsPerReplay)
		Flush();
}

void CCaveEdgeRecorder::Flush()
{
	if (m_vecRecorded.empty())
		return;
	// Each cell goes to its own band, and also to a neighbouring band when it
	// lies in that band's outermost row.
	const size_t bands = m_vecBands.size();
	// With bands of rows 0-9 and 10-19, a cell in row 10 goes to bands 1 and 0, one in row 5 to
	// band 0 alone.
	const auto forEachBand = [&](uint32_t row, const auto& fn) {
		const uint32_t band = m_vecBandOfRow[row];
		fn(band);
		if (row == m_vecBands[band].uiFirst && band > 0)
			fn(band - 1);
		if (row + 1 == m_vecBands[band].uiEnd && band + 1 < bands)
			fn(band + 1);
	};
	const uint32_t rows = m_world.GetRows();
	std::fill(m_vecBandStart.begin(), m_vecBandStart.end(), 0);
	// Counts sit one entry up, so the running sum turns them into starts: 3 and 2 cells give 0, 3,
	// 5.
	for (const uint32_t cell : m_vecRecorded)
		forEachBand(cell % rows, [&](uint32_t band) { ++m_vecBandStart[band + 1]; });
	for (size_t i = 0; i < bands; ++i)
		m_vecBandStart[i + 1] += m_vecBandStart[i];
	m_vecByBand.resize(m_vecBandStart[bands]);
	m_vecByBandAndCell.resize(m_vecBandStart[bands]);
	m_vecBandNext.assign(m_vecBandStart.begin(), m_vecBandStart.end() - 1);
	// Filling in turn order keeps each slice in turn order, which ReplayBand relies on.
	for (size_t turn = 0; turn < m_vecRecorded.size(); ++turn)
	{
		const Destroyed destroyed{m_vecRecorded[turn], static_cast<uint32_t>(turn)};
		forEachBand(destroyed.uiCell % rows, [&](uint32_t band) { m_vecByBand[m_vecBandNext[band]++] = destroyed; });
	}

	m_pool.Run(m_vecBands, [this](const CColumnBandPool::Band& band) { ReplayBand(band); });
	m_vecRecorded.clear();
}

void CCaveEdgeRecorder::ReplayBand(const CColumnBandPool::Band& band)
{
	const auto first = m_vecByBand.begin() + static_cast<std::ptrdiff_t>(m_vecBandStart[band.uiIndex]);
	const auto last = m_vecByBand.begin() + static_cast<std::ptrdiff_t>(m_vecBandStart[band.uiIndex + 1]);
	if (first == last)
		return;
	const auto byCellFirst = m_vecByBandAndCell.begin() + (first - m_vecByBand.begin());
	const auto byCellLast = byCellFirst + (last - first);
	std::copy(first, last, byCellFirst);
	std::sort(byCellFirst, byCellLast, [](const Destroyed& a, const Destroyed& b) { return a.uiCell < b.uiCell; });

	ReplayGridSize size;
	size.uiLevels = m_world.GetLevels();
	size.uiColumns = m_world.GetColumns();
	size.uiRows = m_world.GetRows();
	const uint64_t plane = static_cast<uint64_t>(size.uiColumns) * size.uiRows;
	CWorldBlock* pCells = m_world.GetCells();
	uint32_t now = 0;
	// A cell of turn 7 is already air in the grid, but counts as solid while now is 5 and as air
	// from 7 on.
	const auto isEmpty = [&](const EntityPos& pos) {
		const uint32_t cell = static_cast<uint32_t>(m_world.CellIndex(pos.z, pos.x, pos.y));
		if (!pCells[cell].IsEmpty())
			return false;
		const auto it = std::lower_bound(byCellFirst, byCellLast, cell,
		                                 [](const Destroyed& d, uint32_t value) { return d.uiCell < value; });
		// Air now, and not a cell whose turn is still to come.
		return it == byCellLast || it->uiCell != cell || it->uiTurn <= now;
	};
	const auto owns = [&](const EntityPos& pos) { return pos.y >= band.uiFirst && pos.y < band.uiEnd; };
	const auto cell = [&](const EntityPos& pos) -> CWorldBlock& { return pCells[m_world.CellIndex(pos.z, pos.x, pos.y)]; };
	for (auto it = first; it != last; ++it)
	{
		now = it->uiTurn;
		// With 50 columns and 100 rows, cell 12345 is level 2, column 23, row 45.
		const EntityPos pos(static_cast<uint32_t>(it->uiCell % plane / size.uiRows),
		                    static_cast<uint32_t>(it->uiCell % size.uiRows), static_cast<uint32_t>(it->uiCell / plane));
		ReplayDestroyedCellEdges(pos, size, owns, cell, isEmpty);
	}
}
