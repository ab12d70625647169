/*
 * Checks where the view looks and what depends on that: the size of each pan step, the target
 * chosen when centring, the arrival of a pan, the scroll limits at the world's edges, screen shake
 * and the side a sound comes from. Centring only sets a target; UpdateCameraPan then has to be
 * called once per tick until IsPanning turns false. The view used here is 17 columns by 48 rows.
 */
#include <gtest/gtest.h>

#include "tests/view/screen/ViewTestSupport.h"
#include "view/tick/CameraPan.h"

namespace
{
using CameraTest = CViewTest;

// Pans over a distance, step by step, to where it arrives.
struct PanCase
{
	const char* pszName;
	int64_t iDistance;
	std::vector<int64_t> vecSteps;
};
// From 100 the step is 40, from 60 it is 24, and from 36 it is 14.4 rounded up to 15. To the left
// the same rounding turns -14.4 into -14, so the two directions differ. Close to the target the
// steps are larger than 40 percent: 7 pixels start with a step of 4, and the last 9 to the left go
// at once.
const PanCase kPanCases[] = {
	{"100 pixels right", 100, {40, 24, 15, 9, 5, 4, 3}},
	{"100 pixels left", -100, {-40, -24, -14, -8, -5, -9}},
	{"3 pixels left overshoots and comes back", -3, {-4, 1}},
	{"4 pixels right in one step", 4, {4}},
	// Rounding up would leave these standing for ever.
	{"1 pixel left", -1, {-1}},
	{"2 pixels left", -2, {-2}},
};

TEST_F(CameraTest, APanCoversFortyPercentOfTheWayEachTick)
{
	for (const PanCase& c : kPanCases)
	{
		SCOPED_TRACE(c.pszName);
		std::vector<int64_t> steps;
		// The limit of 20 steps ends the loop even if a step were 0 and the distance never shrank.
		for (int64_t left = c.iDistance; left != 0 && steps.size() < 20;)
		{
			const int64_t step = ComputePanStep(left);
			steps.push_back(step);
			left -= step;
		}
		EXPECT_EQ(steps, c.vecSteps);
	}
}

TEST_F(CameraTest, CentringKeepsTheViewInsideTheWorldOnAnEvenRow)
{
	auto spView = MakeView(); // 17 columns and 48 rows in view
	BuildFlatWorld(*spView, 200, 401, 8, 2);
	struct Case
	{
		EntityPos pos;
		EntityPos target;
	};
	// The target is half a view left of and above the position, one layer up: 100 - 8 = 92, 201 -
	// 24 = 177 made 178, and layer 4 becomes 5.
	const Case cases[] = {
		{EntityPos(3, 10, 2), EntityPos(0, 0, 3)},       // near the top-left corner
		{EntityPos(100, 201, 4), EntityPos(92, 178, 5)}, // odd row made even
		{EntityPos(199, 400, 1), EntityPos(183, 354, 2)}, // bottom-right: 401 - 48 = 353, made even
	};
	for (const Case& c : cases)
	{
		spView->CentreViewOnPosition(c.pos);
		EXPECT_EQ(spView->GetPanTarget(), c.target);
	}
}

TEST_F(CameraTest, AWorldSmallerThanTheViewIsShownFromItsFirstCell)
{
	auto spView = MakeView();
	BuildFlatWorld(*spView, 10, 20, 8, 2);
	// The last column that could start the view would be 10 - 17 = -7, so the target has to stop
	// at 0.
	spView->CentreViewOnPosition(EntityPos(9, 19, 2));
	EXPECT_EQ(spView->GetPanTarget(), EntityPos(0, 0, 3));
}

TEST_F(CameraTest, APanArrivesOnItsTargetWithoutAShiftAndThenEnds)
{
	auto spView = MakeView();
	BuildFlatWorld(*spView, 200, 400, 8, 2);
	spView->CentreViewOnPosition(EntityPos(60, 100, 5));
	const EntityPos target = spView->GetPanTarget();
	int ticks = 0;
	// The limit turns a pan that never arrives into a failed check instead of an endless loop.
	while (spView->IsPanning() && ticks < 100)
	{
		spView->UpdateCameraPan();
		EXPECT_EQ(spView->GetViewLayer(), 6u); // the layer changes at once
		++ticks;
	}
	EXPECT_LT(ticks, 100);
	EXPECT_EQ(spView->GetViewColumn(), target.x);
	EXPECT_EQ(spView->GetViewRow(), target.y);
	EXPECT_EQ(spView->GetShiftX(), 0);
	EXPECT_EQ(spView->GetShiftY(), 0);
}

TEST_F(CameraTest, AnExplosionShakesTheScreenAndTheShakeDiesDownOverSixTicks)
{
	auto spView = MakeView();
	BuildFlatWorld(*spView, 60, 120, 8, 2);
	spView->CreateExplosion(EntityPos(8, 24, 3), 10);
	EXPECT_EQ(spView->GetScreenShake(), 20);
	std::vector<int> shakes;
	for (int tick = 0; tick < 6; ++tick)
	{
		spView->Update();
		shakes.push_back(spView->GetScreenShake());
	}
	// Each tick keeps 60 percent, rounded down: 20, 12, 7, 4, 2, 1, 0.
	EXPECT_EQ(shakes, (std::vector<int>{12, 7, 4, 2, 1, 0}));
	// Far away it shakes less.
	spView->CreateExplosion(EntityPos(40, 24, 3), 10);
	EXPECT_EQ(spView->GetScreenShake(), 15);
	spView->CreateExplosion(EntityPos(59, 110, 3), 10);
	// The shake was still 15 from the explosion before, so a new one replaces the value; it
	// neither adds to it nor keeps the larger.
	EXPECT_EQ(spView->GetScreenShake(), 10);
}

TEST_F(CameraTest, SoundsArePannedByTheirColumnAgainstTheView)
{
	auto spView = MakeView();
	BuildFlatWorld(*spView, 200, 400, 8, 2);
	spView->CentreViewOnPosition(EntityPos(58, 100, 2)); // first visible column 50
	while (spView->IsPanning())
		spView->UpdateCameraPan();
	ASSERT_EQ(spView->GetViewColumn(), 50u);
	const struct
	{
		uint32_t uiColumn;
		int iSide;
	} cases[] = {{49, 0}, {50, 1}, {60, 1}, {67, 1}, {68, 2}};
	// Sides are 0 for left of the view, 1 for within it and 2 for right of it; columns 50 and 67
	// both count as within. Row 300 and layer 9 are far from the view and must make no difference.
	for (const auto& c : cases)
	{
		spView->m_vecSamples.clear();
		spView->PlaySoundEffect(eGameSoundMineHit, EntityPos(c.uiColumn, 300, 9));
		ASSERT_EQ(spView->m_vecSamples.size(), 1u);
		EXPECT_EQ(spView->m_vecSamples[0].uiHandle, TestHandles::kMineHitSound);
		EXPECT_EQ(spView->m_vecSamples[0].iSide, c.iSide) << c.uiColumn;
	}
	// A sound without a sample plays nothing.
	spView->m_vecSamples.clear();
	spView->PlaySoundEffect(eGameSoundLoot, EntityPos(55, 100, 2));
	spView->PlaySoundEffect(eGameSoundNone, EntityPos(55, 100, 2));
	EXPECT_TRUE(spView->m_vecSamples.empty());
}

TEST_F(CameraTest, TheViewScrollsNoFurtherThanTheWorldsEdges)
{
	auto spView = MakeView();
	BuildFlatWorld(*spView, 20, 52, 8, 2); // 3 columns and 4 rows more than the view
	// Ten scrolls each way are more than the world has room for, so the last ones must change
	// nothing.
	for (int i = 0; i < 10; ++i)
	{
		spView->ScrollViewRight();
		spView->ScrollViewDown();
	}
	EXPECT_EQ(spView->GetViewColumn(), 3u);
	EXPECT_EQ(spView->GetViewRow(), 4u);
}
}
