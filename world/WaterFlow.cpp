/*
 * Moves water through the grid one queued cell at a time. Each step takes the front of the pending
 * queue: water drops into an empty cell below, or else tries the four neighbours on its level.
 * Newly flooded cells join the back of the queue, only the lower one when two fill at once, so a
 * flood spreads over many calls. Ice is not queued and flows no further.
 */
#include "platform/Random.h"
#include "world/GameLogicNotifications.h"
#include "world/GridGeometry.h"
#include "world/WorldMap.h"

void CWorldMap::UpdateWaterFlow()
{
	if (m_lstPendingWater.empty())
		return;
	const EntityPos pos = m_lstPendingWater.front();
	m_lstPendingWater.pop_front();
	// An entry on level 0 is dropped without spreading sideways.
	if (pos.z == 0 || GetBlock(pos) == nullptr)
		return;

	CWorldBlock* pBelow = GetBlockAt(pos.z - 1, pos.x, pos.y);
	if (pBelow != nullptr && pBelow->IsEmpty())
	{
		pBelow->SetType(eBlockWater);
		pBelow->SetIntegrity(CWorldBlock::kFullIntegrity);
		UpdateBlockExposureAround(pos.x, pos.y, pos.z - 1);
		// Only the cell the water fell into is queued; the upper cell's entry is spent, so it does
		// not spread sideways in this step.
		m_lstPendingWater.emplace_back(pos.x, pos.y, pos.z - 1);
		return;
	}

	static const GridStepFunction kSides[4] = {StepUpLeft, StepUpRight, StepDownLeft, StepDownRight};
	for (const GridStepFunction fnStep : kSides)
	{
		EntityPos neighbour = pos;
		fnStep(neighbour); // a refused step yields pos itself, which is not empty
		FlowWaterToNeighbour(neighbour);
	}
}

void CWorldMap::FlowWaterToNeighbour(const EntityPos& neighbour)
{
	CWorldBlock* pCell = GetBlock(neighbour);
	if (pCell == nullptr || neighbour.z == 0)
		return;
	const EntityPos below(neighbour.x, neighbour.y, neighbour.z - 1);
	CWorldBlock* pBelow = GetBlock(below);
	if (pBelow == nullptr)
		return;

	EBlockType kind = eBlockWater;
	// About half the fills in a snow column freeze. The number is drawn before the empty test, so
	// an occupied neighbour there uses one up as well.
	if (GetBiomeAt(neighbour.x, neighbour.y) == eBiomeSnow && (Rand() & 1) == 0)
		kind = eBlockFrozenWater;
	if (!pCell->IsEmpty())
		return;

	// Ice blocks sight where water does not, so lamp light around a cell
	// that freezes is withdrawn and given back across the change.
	std::vector<LightSource> sources;
	if (kind == eBlockFrozenWater)
	{
		sources = FindLightSourcesAround(neighbour);
		if (pBelow->IsEmpty())
		{
			std::vector<LightSource> lower = FindLightSourcesAround(below);
			sources.insert(sources.end(), lower.begin(), lower.end());
		}
		// The light has to come off before the types change, so that the amount withdrawn is
		// worked out on the grid as it was lit; RestoreLightSources then works on the changed
		// grid.
		WithdrawLightSources(sources);
	}

	if (pBelow->IsEmpty())
	{
		pCell->SetType(kind);
		pCell->SetIntegrity(CWorldBlock::kFullIntegrity);
		pBelow->SetType(kind);
		pBelow->SetIntegrity(CWorldBlock::kFullIntegrity);
		UpdateBlockExposureAround(neighbour.x, neighbour.y, neighbour.z);
		UpdateBlockExposureAround(below.x, below.y, below.z);
		RestoreLightSources(sources);
		// Ice shuts out the sky where water let it through.
		if (kind == eBlockFrozenWater)
			RelightColumn(neighbour);
		if (m_pListener != nullptr)
		{
			m_pListener->OnBlockFlooded(neighbour);
			m_pListener->OnBlockFlooded(below);
		}
		// Only the lower cell flows on: for a neighbour on level 5, levels 5 and 4 both fill and 4
		// is queued.
		if (kind == eBlockWater)
			m_lstPendingWater.push_back(below);
		return;
	}

	pCell->SetType(kind);
	pCell->SetIntegrity(CWorldBlock::kFullIntegrity);
	UpdateBlockExposureAround(neighbour.x, neighbour.y, neighbour.z);
	RestoreLightSources(sources);
	if (kind == eBlockFrozenWater)
		RelightColumn(neighbour);
	// Here the cell rests on something, so its own next step tries its sides.
	if (kind == eBlockWater)
		m_lstPendingWater.push_back(neighbour);
	if (m_pListener != nullptr)
		m_pListener->OnBlockFlooded(neighbour);
}

// Checks the four sides and the cell above but not the one below, since water here never rises.
// Frozen water fails IsWater and is left alone.
void CWorldMap::QueueAdjacentWater(const EntityPos& pos)
{
	const auto queueIfWater = [this](const EntityPos& cell) {
		const CWorldBlock* pBlock = GetBlock(cell);
		if (pBlock != nullptr && pBlock->IsWater())
			m_lstPendingWater.push_back(cell);
	};
	static const GridStepFunction kSides[4] = {StepUpLeft, StepUpRight, StepDownLeft, StepDownRight};
	for (const GridStepFunction fnStep : kSides)
	{
		EntityPos neighbour = pos;
		if (fnStep(neighbour))
			queueIfWater(neighbour);
	}
	// Above the top level GetBlock returns null and nothing is queued.
	queueIfWater(EntityPos(pos.x, pos.y, pos.z + 1));
}
