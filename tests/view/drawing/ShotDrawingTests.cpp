/*
 * Checks how shots, their hit animations and particles are drawn. SetUp lays two blocks and gives
 * projectile kind 0 a short hit animation that m_Engine really runs; Fire then sends a shot
 * through the view's projectile manager and hands it back for the test to alter. Draw renders a
 * frame, while m_Engine.AdvanceAnimations moves the animations on by a tick, so a test controls
 * the two separately.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/view/drawing/DrawingTestSupport.h"

namespace
{
class ShotDrawingTest : public WorldDrawingTest
{
protected:
	void SetUp() override
	{
		BuildWorld(40, 120, 4);
		PlaceCamera(10, 40, 3);
		Put(12, 50, 1, eBlockStone);
		Put(16, 50, 1, eBlockStone);
		// A hit animation of four frames, a tick each, played once.
		const AnimationRegistration hit = m_Engine.CreateAnimation(false);
		hit.m_pAnimation->m_uiTicksPerFrame = 1;
		hit.m_pAnimation->m_vecFrames = {1, 2, 3, 4};
		// The catalogue's numbered handle is replaced by one the engine knows, since a struck shot
		// starts a real animation from it.
		m_Resources.m_arrProjectiles[0].m_uiHitAnimation = hit.m_uiHandle;
	}

	// A human shot from the cell a unit on (12, 50, 1) fills, aimed east.
	std::shared_ptr<Projectile> Fire()
	{
		CProjectileManager& shots = m_View.GetProjectileManager();
		shots.FireProjectile(kFrom, EntityPos(16, 50, 2), 2, eProjectileSpriteHuman, 5, true, 1, nullptr);
		// The table is keyed by cell, so the shot is found under the cell it was fired from. The
		// count is checked before the iterator is used.
		EXPECT_EQ(shots.GetProjectileTable().count(kFrom), 1u);
		return shots.GetProjectileTable().find(kFrom)->second;
	}

	const EntityPos kFrom{12, 50, 2};
};

TEST_F(ShotDrawingTest, AShotInFlightIsItsKindsImageTurnedToItsFlightAtItsOffset)
{
	const auto spShot = Fire();
	spShot->m_dOffsetX = 16.7;
	spShot->m_dOffsetY = -3.2;
	spShot->m_dOffsetZ = 5.9;
	Draw();
	const auto calls = m_Canvas.CallsOf(m_Resources.m_arrProjectiles[0].m_uiImage);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].eKind, DrawCall::EKind::eRotated);
	// The sum is cut to whole pixels at the end: with the cell at x = 112, 112 + 16.7 + 32 = 160.7
	// gives 160. Down the screen, 36 - 3.2 + 5.9 adds 38.7, so the height offset is added, not
	// subtracted.
	EXPECT_EQ(calls[0].iX, static_cast<int>(std::trunc(ScreenX(12, 50) + 16.7 + 32)));
	EXPECT_EQ(calls[0].iY, static_cast<int>(std::trunc(ScreenY(50, 2) + 36 - 3.2 + 5.9)));
	EXPECT_DOUBLE_EQ(calls[0].dAngle, spShot->m_dAngle);
	// Drawn with its cell, after the block below it.
	EXPECT_GT(m_Canvas.IndexOf(m_Resources.m_arrProjectiles[0].m_uiImage), m_Canvas.IndexOf(m_Resources.m_tile2.m_uiTop));
}

TEST_F(ShotDrawingTest, AStruckShotPlaysItsHitAnimationOnceAndIsThenGone)
{
	const auto spShot = Fire();
	spShot->m_bHit = true;
	Draw();
	// Drawing a struck shot is what starts its animation and stores the handle in the shot. The
	// local copy lets the later frames be compared with the first.
	const uint32_t impact = spShot->m_uImpactAnimation;
	ASSERT_NE(impact, 0u);
	EXPECT_EQ(m_Canvas.CountOf(impact), 1u);
	EXPECT_EQ(m_Canvas.CountOf(m_Resources.m_arrProjectiles[0].m_uiImage), 0u);

	// Started once: later frames show the same running animation.
	Draw();
	EXPECT_EQ(spShot->m_uImpactAnimation, impact);
	EXPECT_EQ(m_Canvas.CountOf(impact), 1u);

	// Four frames of one tick each end after four advances, which sets m_bImpactFinished.
	for (int tick = 0; tick < 4; ++tick)
		m_Engine.AdvanceAnimations();
	EXPECT_TRUE(spShot->m_bImpactFinished);
	Draw();
	EXPECT_EQ(m_Canvas.CountOf(impact), 0u);
}

TEST_F(ShotDrawingTest, AShotThatGoesWhileItsHitAnimationPlaysIsNotCalledBack)
{
	auto spShot = std::make_shared<Projectile>();
	// The engine gets a raw pointer, which does not keep the shot alive. The reset below frees it,
	// as spShot is its sole owner, while the animation still has four frames to go; six advances
	// run past the end.
	spShot->m_uImpactAnimation =
	    m_Engine.StartTransientAnimation(m_Resources.m_arrProjectiles[0].m_uiHitAnimation, spShot.get());
	ASSERT_NE(spShot->m_uImpactAnimation, 0u);
	spShot.reset();
	// Under the sanitizers a call into the freed shot would be reported.
	for (int tick = 0; tick < 6; ++tick)
		m_Engine.AdvanceAnimations();
	SUCCEED();
}

TEST_F(ShotDrawingTest, ParticlesAreCirclesFadingWithTheirLifeAndWaitingOnesAreNotDrawn)
{
	const EntityPos cell(12, 50, 2);
	CParticleSystem& particles = m_View.GetParticles();
	CParticleSystem::Settings flicker;
	flicker.dX = 4.0;
	flicker.dY = -2.5;
	flicker.dZ = -6.0;
	flicker.dRadiusA = 1.0;
	flicker.dRadiusB = 2.0;
	flicker.colour = {200, 100, 50};
	particles.AddParticle(cell, flicker);
	CParticleSystem::Settings shrinking = flicker;
	// Kind 1 shrinks from dRadiusB to dRadiusA as its life runs out, here from 6 to 2. The default
	// kind flickers between its two radii.
	shrinking.uiKind = 1;
	shrinking.dRadiusA = 2.0;
	shrinking.dRadiusB = 6.0;
	particles.AddParticle(cell, shrinking);
	CParticleSystem::Settings waiting = flicker;
	waiting.uiDelay = 3;
	particles.AddParticle(cell, waiting);

	const int x = static_cast<int>(std::trunc(ScreenX(12, 50) + 4.0 + 32));
	const int y = static_cast<int>(std::trunc(ScreenY(50, 2) + 36 - 2.5 - 6.0));
	// The flickering radius can differ from draw to draw, so one frame would prove little. The
	// waiting particle stays out of all twenty, as drawing does not use up its delay.
	for (int frame = 0; frame < 20; ++frame)
	{
		Draw();
		std::vector<DrawCall> circles;
		for (const DrawCall& call : m_Canvas.m_vecCalls)
			if (call.eKind == DrawCall::EKind::eCircle)
				circles.push_back(call);
		ASSERT_EQ(circles.size(), 2u);
		for (const DrawCall& circle : circles)
		{
			EXPECT_EQ(circle.iX, x);
			EXPECT_EQ(circle.iY, y);
			EXPECT_FLOAT_EQ(circle.fAlpha, 1.0f);
			EXPECT_NEAR(circle.fRed, 200 / 255.0f, 1e-6);
		}
		// At full life the shrinking circle has radius 6, which the flicker cannot reach, so the
		// two are told apart without relying on their order.
		const int flickering = circles[0].iRadius == 6 ? circles[1].iRadius : circles[0].iRadius;
		EXPECT_TRUE(flickering == 1 || flickering == 2) << flickering;
	}

	// Half its life gone: the shrinking one is half way down, both half faded.
	for (const auto& [key, spParticle] : particles.GetParticles())
		spParticle->m_dLife = 0.5;
	Draw();
	int shrunk = -1;
	for (const DrawCall& call : m_Canvas.m_vecCalls)
	{
		if (call.eKind != DrawCall::EKind::eCircle)
			continue;
		EXPECT_FLOAT_EQ(call.fAlpha, 0.5f);
		// The colour is scaled by the fading as well as the alpha: 100 / 255 * 0.5 is about 0.196.
		EXPECT_NEAR(call.fGreen, 100 / 255.0f * 0.5f, 1e-6);
		// Radii of 1 and 2 belong to the flicker. The other is 2 + (6 - 2) * 0.5 = 4.
		if (call.iRadius > 2)
			shrunk = call.iRadius;
	}
	EXPECT_EQ(shrunk, 4);
}
}
