#pragma once
#include <cstdint>
#include <vector>

#include "world/EntityPos.h"
#include "world/generation/ColumnBandPool.h"

class CWorldMap;

// The caves stage destroys cells one after the other, and each destroyed cell
// updates the edge flags of the cells around it from what they look like at
// that moment. The caves' draws and walks never look at edge flags, so the
// generation thread destroys the cells without those updates, hands each one
// to this recorder, and every so many cells (and at the end) the recorder
// replays their updates on worker threads, band by band.
//
// A cell that the caves did not destroy kept its emptiness through the stage,
// and a destroyed one was solid until its turn, so the world at any moment
// since the last replay follows from the grid now and the order of the cells
// recorded since. The bands here are bands of rows: the caves of one stretch
// of time lie in a few neighbouring columns but across all rows. A band
// replays, in order, the updates of the cells destroyed in its rows and one
// row on either side, and writes only its own cells' flags; it reads the
// types (never the flags) one row around it.
class CCaveEdgeRecorder
{
public:
	CCaveEdgeRecorder(CWorldMap& world, CColumnBandPool& pool);

	// A cell just turned into air, its edge updates left to the recorder.
	void Add(const EntityPos& pos);
	// Replays every update recorded so far; the generation thread waits.
	void Flush();

private:
	struct Destroyed
	{
		uint32_t uiCell; // cell index in the grid
		uint32_t uiTurn; // order among the cells recorded since the last replay
	};

	void ReplayBand(const CColumnBandPool::Band& band);

	CWorldMap& m_world;
	CColumnBandPool& m_pool;
	std::vector<CColumnBandPool::Band> m_vecBands;
	std::vector<uint32_t> m_vecBandOfRow;
	// The cells destroyed since the last replay, in order, as cell indices.
	std::vector<uint32_t> m_vecRecorded;
	// At a replay: per band, the recorded cells of its rows and of the rows
	// beside it, in order (band i from m_vecBandStart[i] on), and the
	// same sorted by cell, which the band's worker fills. All the space is
	// made on the generation thread and kept, so the record stays the same
	// size however the caves fall and workers allocate nothing.
	std::vector<Destroyed> m_vecByBand;
	std::vector<Destroyed> m_vecByBandAndCell;
	std::vector<size_t> m_vecBandStart;
	std::vector<size_t> m_vecBandNext;
	uint32_t m_uiTurnsPerReplay = 0;
};
