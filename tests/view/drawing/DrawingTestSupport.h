#pragma once
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/KelvraEngine.h"
#include "tests/view/drawing/RecordingCanvas.h"
#include "units/classes/AlienEntities.h"
#include "units/classes/HumanEntities.h"
#include "view/IsometricView.h"
#include "view/resources/GameResources.h"

// A game screen whose drawing members the tests call, with the clock of the
// block flashes in the test's hand.
class CDrawingTestView : public CIsometricView
{
public:
	using CIsometricView::CIsometricView;
	using CIsometricView::CheckBlockOcclusion;
	using CIsometricView::DrawBlock;
	using CIsometricView::DrawEntity;
	using CIsometricView::DrawEntityStatusBars;
	using CIsometricView::DrawParticles;
	using CIsometricView::DrawProjectiles;
	using CIsometricView::DrawHoverHighlight;
	using CIsometricView::DrawPlacementPreview;
	using CIsometricView::DrawWorld;
	using CIsometricView::GetCutawayBlockFaces;
	using CIsometricView::HasTransparentNeighbour;

	// Seconds on the draw clock; below 0 the real clock.
	double m_dDrawClock = -1.0;

protected:
	double GetDrawClockSeconds() const override
	{
		return m_dDrawClock >= 0.0 ? m_dDrawClock : CIsometricView::GetDrawClockSeconds();
	}
};

// A unit of a real kind whose facing, step offsets, firing pose and
// stillness the test sets.
template <typename TKind>
class CPosedUnit : public TKind
{
public:
	explicit CPosedUnit(std::shared_ptr<EntityPos> spPosition) : TKind(std::move(spPosition)) {}
	uint32_t GetDirection() const override { return m_uiFacing; }
	int32_t GetDrawOffsetX() const override { return m_iOffsetX; }
	int32_t GetDrawOffsetY() const override { return m_iOffsetY; }
	bool IsFiring() const override { return m_bFiring; }
	bool IsStationary() const override { return m_bStationary; }

	uint32_t m_uiFacing = 1;
	int32_t m_iOffsetX = 0;
	int32_t m_iOffsetY = 0;
	bool m_bFiring = false;
	bool m_bStationary = true;
};

using CPosedWorker = CPosedUnit<CAlienWorkerEntity>;
using CPosedTrooper = CPosedUnit<CTestEntity>;

// Gives every handle of the catalogue a value of its own from the first value
// up; 0 clears them all.
void NumberHandles(GameResources& resources, uint32_t first);

// A game screen of 1024 x 768 (17 visible columns, 48 visible rows) drawing
// into a recording canvas, with a catalogue in which every handle has a value
// of its own, over a world that the test builds cell by cell: empty,
// revealed and open to the sky, in daylight.
class WorldDrawingTest : public ::testing::Test
{
protected:
	WorldDrawingTest();

	void BuildWorld(uint32_t columns, uint32_t rows, uint32_t levels);
	CWorldBlock& Put(uint32_t x, uint32_t y, uint32_t z, EBlockType type);
	// Moves the camera to the first column and row (an even row) and the view
	// layer, with no pixel shift.
	void PlaceCamera(uint32_t column, uint32_t row, uint32_t layer);
	// Where a cell's reference point lands with the camera as placed.
	int ScreenX(int64_t column, int64_t row);
	int ScreenY(int64_t row, int64_t level);

	template <typename TUnit>
	std::shared_ptr<TUnit> AddUnit(const EntityPos& pos, bool bPlayer)
	{
		auto spUnit = std::make_shared<TUnit>(std::make_shared<EntityPos>(pos));
		CEntityManager& manager = m_View.GetEntityManager();
		manager.AddEntity(spUnit, bPlayer ? &m_View.GetPlayerTeam() : &m_View.GetHumanTeam(), false);
		EXPECT_TRUE(manager.StoreEntity(pos, bPlayer, spUnit));
		return spUnit;
	}

	void Draw()
	{
		m_Canvas.Clear();
		m_View.DrawWorld();
	}

	CKelvraEngine m_Engine; // no display: it runs the animations only
	GameResources m_Resources;
	CDrawingTestView m_View{nullptr, &m_Resources};
	CRecordingCanvas m_Canvas;
};
