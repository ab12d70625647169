// What of a block the cut-away view shows: whether the levels above cover
// it, which of its faces its neighbours hide, and the cut surface at the view
// layer; and the object standing on it.
#include <cmath>

#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

namespace
{
bool IsSeeThroughBlock(const CWorldBlock& block)
{
	return IsTransparentBlockType(block.GetType());
}

bool IsOpaqueBlock(const CWorldBlock& block)
{
	return !block.IsEmpty() && !IsSeeThroughBlock(block);
}

// A neighbour that exists and is not empty hides the face towards it when it
// is opaque, or when both it and the block are see-through.
bool HidesFace(const CWorldBlock* pNeighbour, bool bSelfSeeThrough)
{
	if (pNeighbour == nullptr || pNeighbour->IsEmpty())
		return false;
	return IsOpaqueBlock(*pNeighbour) || bSelfSeeThrough;
}

// An alarmed base shows the alarmed form of its sensor pads and lights.
EWorldSprites AlarmedForm(EWorldSprites sprite)
{
	switch (sprite)
	{
	case eSpriteHumanAlarmSensor1: return eSpriteHumanAlarmSensor3;
	case eSpriteHumanAlarmSensor2: return eSpriteHumanAlarmSensor4;
	case eSpriteHumanAlarmLight1: return eSpriteHumanAlarmLight3;
	case eSpriteHumanAlarmLight2: return eSpriteHumanAlarmLight4;
	default: return sprite;
	}
}

bool HasAlarmedForm(EWorldSprites sprite)
{
	return AlarmedForm(sprite) != sprite;
}
}

bool CIsometricView::CheckBlockOcclusion(const EntityPos& pos) const
{
	if (pos.z >= m_uiViewLayer)
		return true;
	for (uint32_t level = pos.z + 1; level <= m_uiViewLayer; ++level)
	{
		// The rows of the column on that level whose blocks are drawn over
		// the block's spot: one or two, the further the higher the level.
		const double reach = (40.0 * (level - pos.z) + 32.0) / 32.0;
		const uint64_t nearRow = pos.y + 2 * static_cast<uint64_t>(std::floor(reach)) - 2;
		const uint64_t farRow = pos.y + 2 * static_cast<uint64_t>(std::ceil(reach)) - 2;
		bool bCovered = true;
		for (const uint64_t row : {nearRow, farRow})
		{
			const CWorldBlock* pBlock =
			    row <= UINT32_MAX ? m_WorldMap.GetBlockAt(level, pos.x, static_cast<uint32_t>(row)) : nullptr;
			if (pBlock == nullptr)
				return true;
			bCovered = bCovered && IsOpaqueBlock(*pBlock);
			if (farRow == nearRow)
				break;
		}
		if (bCovered)
			return false;
	}
	return true;
}

void CIsometricView::GetCutawayBlockFaces(const EntityPos& pos, bool& bInFront, bool& bTop, bool& bLeft,
                                          bool& bRight) const
{
	const CWorldBlock* pSelf = m_WorldMap.GetBlock(pos);
	const bool bSelfSeeThrough = pSelf != nullptr && IsSeeThroughBlock(*pSelf);

	bool bAboveInFront = false;
	for (const EntityPos& occluder : m_lstCursorOccluders)
	{
		if (occluder.x != pos.x || occluder.y != pos.y)
			continue;
		if (occluder.z == pos.z)
			bInFront = true;
		else if (occluder.z == pos.z + 1)
			bAboveInFront = true;
	}

	if (pos.z == m_uiViewLayer)
	{
		bTop = bSelfSeeThrough || HasTransparentNeighbour(pos);
	}
	else if (const CWorldBlock* pAbove = m_WorldMap.GetBlockAt(pos.z + 1, pos.x, pos.y))
	{
		if (IsSeeThroughBlock(*pAbove) && !bSelfSeeThrough)
			bTop = true;
		else if (!pAbove->IsEmpty() && !bAboveInFront)
			bTop = false;
	}

	const bool bOddRow = (pos.y & 1) != 0;
	const uint32_t rowBelow = pos.y + 1;
	if (HidesFace(m_WorldMap.GetBlockAt(pos.z, bOddRow ? pos.x + 1 : pos.x, rowBelow), bSelfSeeThrough))
		bRight = false;
	// On an even row the down-left neighbour lies in the column to the left,
	// which column 0 does not have: its face stays.
	if (bOddRow || pos.x > 0)
	{
		if (HidesFace(m_WorldMap.GetBlockAt(pos.z, bOddRow ? pos.x : pos.x - 1, rowBelow), bSelfSeeThrough))
			bLeft = false;
	}
}

bool CIsometricView::HasTransparentNeighbour(const EntityPos& pos) const
{
	const int64_t x = pos.x;
	const int64_t y = pos.y;
	const bool bOddRow = (y & 1) != 0;
	const int64_t leftOfDiagonal = bOddRow ? x : x - 1;
	const int64_t rightOfDiagonal = bOddRow ? x + 1 : x;
	const int64_t neighbours[8][2] = {
		{x, y - 2}, {x, y + 2}, {x - 1, y}, {x + 1, y},
		{leftOfDiagonal, y - 1}, {rightOfDiagonal, y - 1}, {leftOfDiagonal, y + 1}, {rightOfDiagonal, y + 1},
	};
	for (const auto& neighbour : neighbours)
	{
		// A neighbour before the first column or row is no neighbour.
		if (neighbour[0] < 0 || neighbour[1] < 0)
			continue;
		const CWorldBlock* pBlock =
		    m_WorldMap.GetBlockAt(pos.z, static_cast<uint32_t>(neighbour[0]), static_cast<uint32_t>(neighbour[1]));
		if (pBlock != nullptr && (pBlock->IsEmpty() || IsSeeThroughBlock(*pBlock)))
			return true;
	}
	return false;
}

void CIsometricView::DrawWorldBlock(const EntityPos& pos, const CWorldBlock* pBlock, int x, int y, bool bFirstRow)
{
	// An empty cell of a building drag has no cut surface to show.
	if (pBlock == nullptr || pBlock->IsEmpty())
		return;
	bool bInFront = false;
	bool bTop = true;
	bool bLeft = true;
	bool bRight = true;
	GetCutawayBlockFaces(pos, bInFront, bTop, bLeft, bRight);
	if (bTop || bLeft || bRight)
	{
		DrawBlock(pBlock, x, y, bTop, bLeft, bRight, bFirstRow, bInFront, false, GetBlockFlashFactor(pos));
		if (bTop)
			return;
	}
	if (pos.z == m_uiViewLayer)
		DrawLayerHighlight(x, y);
}

void CIsometricView::DrawLayerHighlight(int x, int y)
{
	if (IWorldCanvas* pCanvas = GetWorldCanvas())
		pCanvas->DrawImage(GetResources().m_tile0.m_uiTop, x, y, 1.0f, nullptr);
}

void CIsometricView::DrawWorldObject(const EntityPos& pos, const CWorldBlock* pBlock, int x, int y)
{
	if (pBlock == nullptr || (pBlock->IsHidden() && !m_bRevealAll) || pos.z == m_uiViewLayer ||
	    !pBlock->HasSprite())
		return;
	// The object comes out of the undiscovered look with its block.
	const float flash = GetBlockFlashFactor(pos);
	const float opacity = flash == 1.0f ? 1.0f : 1.0f - flash;

	EWorldSprites sprite = pBlock->GetSprite();
	if (sprite == eSpriteOrbOfTime1)
		sprite = m_GameLogic.GetDayNightDialSprite();
	if (HasAlarmedForm(sprite) && m_GameLogic.IsBaseAlarmActive(pos.x / 32, pos.y / 64))
		sprite = AlarmedForm(sprite);
	DrawEntityGraphic(sprite, x, y, pBlock->IsMiningFlash(), opacity,
	                  GetBlockBrightness(*pBlock, m_WorldMap.GetAmbientLight()));
}
