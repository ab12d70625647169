/*
 * Checks what the view does to the world, the screen and the speakers when the game reports an
 * event: explosions, effect animations, flashes, event messages and alarms, along with line of
 * sight. Each test gets a new view over a flat world, calls an effect, then reads the blocks, the
 * units and the lists of animations and samples that the test view records. Those lists keep
 * growing, so tests clear them before counting. Explosions involve chance, so their tests accept
 * each possible result or count over many trials.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/view/screen/ViewTestSupport.h"

namespace
{
// A view over a flat world: grass up to level 2, open air above.
class EffectTest : public CViewTest
{
protected:
	void SetUp() override
	{
		m_spView = MakeView();
		BuildFlatWorld(*m_spView, 40, 80, 8, 2);
	}

	// Takes x, y, z like EntityPos, while GetBlockAt wants the level first. Going through this
	// helper avoids swapping them.
	CWorldBlock* Block(uint32_t x, uint32_t y, uint32_t z) { return m_spView->GetWorldMap().GetBlockAt(z, x, y); }

	// The ring of an explosion around the centre that the cell lies in.
	static uint32_t RingOf(const EntityPos& centre, const EntityPos& cell)
	{
		// Tries growing radii, so the first area that holds the cell gives its ring; 0 means none
		// below 20 does. The extent must match the 40 by 80 world built in SetUp.
		for (uint32_t radius = 1; radius < 20; ++radius)
		{
			std::vector<EntityPos> area;
			CGameLogic::GetAreaPositions(centre, radius, GridExtent{40, 80}, area);
			if (std::find(area.begin(), area.end(), cell) != area.end())
				return radius;
		}
		return 0;
	}

	size_t CountAnimations(uint32_t animation) const
	{
		return static_cast<size_t>(
		    std::count(m_spView->m_vecAnimations.begin(), m_spView->m_vecAnimations.end(), animation));
	}

	// The default of 100 lets a test read the damage as what is missing from 100.
	void PlaceStone(uint32_t x, uint32_t y, uint32_t z, uint32_t integrity = 100)
	{
		CWorldBlock* pBlock = Block(x, y, z);
		pBlock->SetType(eBlockStone);
		pBlock->SetIntegrity(integrity);
	}

	std::unique_ptr<CTestView> m_spView;
};

TEST_F(EffectTest, AWeakExplosionReachesItsCellAndTheCellsAboveAndBelow)
{
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(10, 20, 2));
	ICharacterEntity* pWorker = m_spView->GetEntityManager().GetEntityPointer(EntityPos(10, 20, 2));
	ASSERT_NE(pWorker, nullptr);
	const uint32_t health = pWorker->GetStats().m_uiCurrentHealth;
	// Drops whatever was recorded so far, so that the counts below belong to the explosion alone.
	m_spView->m_vecAnimations.clear();

	m_spView->CreateExplosion(EntityPos(10, 20, 3), 10);

	// Power 10 over ring 1, doubled one time in three, less the worker's 35
	// percent defence.
	const uint32_t lost = health - pWorker->GetStats().m_uiCurrentHealth;
	// Defence takes 3.5 of 10, cut to 3, which leaves 7. Of the doubled 20 it takes 7, which
	// leaves 13.
	EXPECT_TRUE(lost == 7 || lost == 13) << lost;
	const uint32_t ground = Block(10, 20, 2)->GetIntegrity();
	// The ground has no defence, so it loses the full 10 or 20.
	EXPECT_TRUE(ground == 90 || ground == 80) << ground;
	EXPECT_EQ(Block(11, 20, 2)->GetIntegrity(), 100u);
	EXPECT_EQ(Block(10, 20, 1)->GetIntegrity(), 100u); // only the cells themselves are hit
	// Every cell is on the edge of a blast of radius 1: the short animation,
	// on the blocks under the two open cells.
	EXPECT_EQ(CountAnimations(m_Resources.m_uiSpriteEffectExplosionShortAnim), 2u);
	EXPECT_EQ(CountAnimations(m_Resources.m_uiSpriteEffectExplosionAnim), 0u);
	EXPECT_NE(m_spView->GetWorldMap().GetBlockAnimation(EntityPos(10, 20, 2)), 0u);
	EXPECT_NE(m_spView->GetWorldMap().GetBlockAnimation(EntityPos(10, 20, 3)), 0u);
	EXPECT_GT(m_spView->GetParticles().GetParticleCount(), 0u);
	ASSERT_FALSE(m_spView->m_vecSamples.empty());
	EXPECT_EQ(m_spView->m_vecSamples.back().uiHandle, TestHandles::kExplosionSound);
}

TEST_F(EffectTest, BlastDamageFallsWithTheRingAndBlocksShieldWhatLiesBehindThem)
{
	const EntityPos centre(10, 20, 3);
	const EntityPos near(10, 22, 3);   // one step down the screen
	const EntityPos behind(10, 24, 3); // straight behind it
	const EntityPos open(10, 16, 3);   // two steps up, nothing in the way
	// The expected damage depends on these rings, so they are asserted first. Two rows straight up
	// or down the screen count as one step.
	ASSERT_EQ(RingOf(centre, near), 2u);
	ASSERT_EQ(RingOf(centre, behind), 3u);
	ASSERT_EQ(RingOf(centre, open), 3u);
	for (const EntityPos& pos : {near, behind, open})
		PlaceStone(pos.x, pos.y, pos.z);

	m_spView->CreateExplosion(centre, 30);

	const uint32_t nearIntegrity = Block(10, 22, 3)->GetIntegrity();
	// The figures fit the power divided by the square root of the ring: 30 / 1.41 gives 21 in ring
	// 2, and 30 / 1.73 gives 17 in ring 3. The second value in each check is the doubled hit.
	EXPECT_TRUE(nearIntegrity == 100 - 21 || nearIntegrity == 100 - 42) << nearIntegrity;
	const uint32_t openIntegrity = Block(10, 16, 3)->GetIntegrity();
	EXPECT_TRUE(openIntegrity == 100 - 17 || openIntegrity == 100 - 34) << openIntegrity;
	// The cell is within reach, as the open one in the same ring shows, but the nearer stone takes
	// the blast for it.
	EXPECT_EQ(Block(10, 24, 3)->GetIntegrity(), 100u);
	// The levels above and below reach one ring less.
	const uint32_t belowNear = Block(10, 22, 2)->GetIntegrity();
	EXPECT_LT(belowNear, 100u);
	// Power 30 reaches ring 3 on the centre's level and only ring 2 on the level below, so this
	// ring 3 cell stays whole.
	EXPECT_EQ(Block(10, 16, 2)->GetIntegrity(), 100u);
}

TEST_F(EffectTest, AnExplosionNeverTouchesTheObjectAtItsCentre)
{
	// On a block that blasts cannot break, so that only the centre rule
	// stands between the barrel and the blasts.
	Block(10, 20, 2)->SetType(eBlockUnbreakableStone);
	Block(10, 20, 2)->SetSprite(eSpriteExplosiveBarrel1);
	// Wrecking an object is a matter of chance, so a single blast that spares the barrel would
	// prove little.
	for (int i = 0; i < 10; ++i)
		m_spView->CreateExplosion(EntityPos(10, 20, 3), 30);
	EXPECT_EQ(Block(10, 20, 2)->GetSprite(), eSpriteExplosiveBarrel1);
	EXPECT_TRUE(m_spView->GetGameLogic().GetQueuedExplosions().empty());
}

TEST_F(EffectTest, AnExplosiveOnABlockThatTheBlastDestroysGoesOffThroughTheRules)
{
	// With an integrity of 1 the block breaks under any blast that reaches it, whichever damage is
	// drawn.
	PlaceStone(11, 20, 3, 1);
	Block(11, 20, 3)->SetSprite(eSpriteExplosiveBarrel2);
	m_spView->CreateExplosion(EntityPos(10, 20, 3), 30);
	EXPECT_TRUE(Block(11, 20, 3)->IsEmpty());
	// The barrel's own explosion is queued in the game logic and does not go off inside the
	// running blast.
	ASSERT_EQ(m_spView->GetGameLogic().GetQueuedExplosions().size(), 1u);
	EXPECT_EQ(m_spView->GetGameLogic().GetQueuedExplosions().front().m_pos, EntityPos(11, 20, 3));
}

TEST_F(EffectTest, ObjectsBesideABlastAreWreckedFourTimesInFive)
{
	// A crate on the ground beside the centre; its wreck is another sprite.
	const EWorldSprites crate = static_cast<EWorldSprites>(7);
	const EWorldSprites wreck = GetDestroyedSprite(crate);
	uint32_t wrecked = 0;
	for (int trial = 0; trial < 50; ++trial)
	{
		// Sprite and integrity are put back before each trial, because the previous blast may have
		// wrecked the crate and worn down the ground.
		Block(11, 20, 2)->SetSprite(crate);
		Block(11, 20, 2)->SetIntegrity(100);
		// Even trials use power 10 and odd ones power 20, which makes 25 blasts of each radius.
		m_spView->CreateExplosion(EntityPos(10, 20, 3), 10 + 10 * (trial % 2)); // radius 1 or 2
		const EWorldSprites after = Block(11, 20, 2)->GetSprite();
		EXPECT_TRUE(after == crate || after == wreck) << after;
		wrecked += after == wreck ? 1 : 0;
	}
	// Only the blasts of radius 2 reach it.
	EXPECT_GE(wrecked, 15u);
	// Four in five of 25 makes about 20 wrecks. More than 25 would mean that blasts of radius 1
	// reach the crate as well.
	EXPECT_LE(wrecked, 25u);
}

TEST_F(EffectTest, AUnitWithFullDefenceBlocksTheWholeBlast)
{
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(10, 20, 2));
	ICharacterEntity* pWorker = m_spView->GetEntityManager().GetEntityPointer(EntityPos(10, 20, 2));
	pWorker->GetStats().m_uiLevelDefense = 100;
	const uint32_t health = pWorker->GetStats().m_uiCurrentHealth;
	m_spView->CreateExplosion(EntityPos(10, 20, 3), 10);
	EXPECT_EQ(pWorker->GetStats().m_uiCurrentHealth, health);
	ASSERT_FALSE(pWorker->GetFloatingTextList().empty());
	EXPECT_EQ(pWorker->GetFloatingTextList().front().m_strText, "Blocked!");
	// More than full defence absorbs no more than the blast.
	pWorker->GetStats().m_uiLevelDefense = 250;
	// At 250 percent, 25 of the 10 points would be absorbed. Without a limit the subtraction would
	// go below zero, which in unsigned numbers is a huge hit.
	m_spView->CreateExplosion(EntityPos(10, 20, 3), 10);
	EXPECT_EQ(pWorker->GetStats().m_uiCurrentHealth, health);
}

TEST_F(EffectTest, EffectAnimationsStartOnlyForTheirSevenKinds)
{
	const uint32_t expected[] = {
		m_Resources.m_uiSpriteEffectSpawnAnim,   m_Resources.m_uiSpriteEffectHealingAnim,
		m_Resources.m_uiSpriteEffectTransportationAnim, m_Resources.m_uiSpriteEffectLvlup2Anim,
		m_Resources.m_uiSpriteEffectLvlup3Anim,  m_Resources.m_uiSpriteEffectLvlup4Anim,
		m_Resources.m_uiSpriteEffectLvlup5Anim};
	for (uint32_t kind = 1; kind <= 7; ++kind)
	{
		m_spView->m_vecAnimations.clear();
		EXPECT_NE(m_spView->PlayEffectAnimation(kind, nullptr), 0u);
		ASSERT_EQ(m_spView->m_vecAnimations.size(), 1u);
		// Kinds count from 1 and the array from 0. Kinds 0 and 8, tried below, lie just outside
		// the range and must start nothing.
		EXPECT_EQ(m_spView->m_vecAnimations[0], expected[kind - 1]);
	}
	m_spView->m_vecAnimations.clear();
	EXPECT_EQ(m_spView->PlayEffectAnimation(0, nullptr), 0u);
	EXPECT_EQ(m_spView->PlayEffectAnimation(8, nullptr), 0u);
	EXPECT_TRUE(m_spView->m_vecAnimations.empty());
}

TEST_F(EffectTest, BlockEffectsPlayOnTheBlockBelowThePosition)
{
	m_spView->PlayBlockDestroyedEffectAt(EntityPos(5, 5, 3));
	EXPECT_NE(m_spView->GetWorldMap().GetBlockAnimation(EntityPos(5, 5, 2)), 0u);
	m_spView->PlayBlockRemoveEffectAt(EntityPos(6, 5, 3));
	EXPECT_NE(m_spView->GetWorldMap().GetBlockAnimation(EntityPos(6, 5, 2)), 0u);
	m_spView->m_vecAnimations.clear();
	// Nothing lies below level 0, and taking 1 from an unsigned 0 would wrap. The next call is
	// outside the 40 columns. Both must be ignored.
	m_spView->PlayBlockDestroyedEffectAt(EntityPos(5, 5, 0));
	m_spView->PlayBlockRemoveEffectAt(EntityPos(500, 5, 3));
	EXPECT_TRUE(m_spView->m_vecAnimations.empty());
}

TEST_F(EffectTest, LineOfSightToItselfHoldsEvenForAHiddenCell)
{
	Block(4, 4, 2)->SetHidden(true);
	// A cell always sees itself, even though the same hidden cell cannot be seen from elsewhere
	// with the same flags.
	EXPECT_TRUE(m_spView->HasLineOfSight(EntityPos(4, 4, 2), EntityPos(4, 4, 2), true, 0, 0, 0, 0, true, true));
	EXPECT_FALSE(m_spView->HasLineOfSight(EntityPos(4, 8, 2), EntityPos(4, 4, 2), true, 0, 0, 0, 0, true, true));
	// Only the third argument differs from the line before, and without it the hidden target no
	// longer matters.
	EXPECT_TRUE(m_spView->HasLineOfSight(EntityPos(4, 8, 2), EntityPos(4, 4, 2), false, 0, 0, 0, 0, true, true));
}

TEST_F(EffectTest, ALiveUnitOnTheWayBlocksSightWhenUnitsCount)
{
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(10, 22, 2));
	const EntityPos from(10, 20, 2);
	const EntityPos to(10, 24, 2);
	EXPECT_FALSE(m_spView->HasLineOfSight(from, to, true, 0, 0, 0, 0, true, false));
	EXPECT_TRUE(m_spView->HasLineOfSight(from, to, false, 0, 0, 0, 0, true, false));
	// The unit stays where it is with no health left, which shows that only living units block the
	// sight.
	m_spView->GetEntityManager().GetEntityPointer(EntityPos(10, 22, 2))->GetStats().m_uiCurrentHealth = 0;
	EXPECT_TRUE(m_spView->HasLineOfSight(from, to, true, 0, 0, 0, 0, true, false));
}

TEST_F(EffectTest, APositionIsOnScreenWhenItIsInTheWindowAtItsSurface)
{
	// The view shows columns 0 to 17 and rows 0 to 48, both ends included.
	EXPECT_TRUE(m_spView->IsPositionOnScreen(EntityPos(17, 48, 2)));
	EXPECT_FALSE(m_spView->IsPositionOnScreen(EntityPos(18, 10, 2)));
	EXPECT_FALSE(m_spView->IsPositionOnScreen(EntityPos(5, 49, 2)));
	// The column and row are inside the window, yet the cell is open air two levels above the
	// ground, so there is no surface to show.
	EXPECT_FALSE(m_spView->IsPositionOnScreen(EntityPos(5, 5, 4))); // empty air
	EXPECT_TRUE(m_spView->IsPositionOnScreen(EntityPos(5, 5, 0)));  // level 0 always
}

TEST_F(EffectTest, AMinedBlockFlashesForTwoUnpausedTicks)
{
	CWorldBlock* pBlock = Block(3, 4, 2);
	// The test raises the flag itself; FlashMinedBlock starts the count, and UpdateMiningFlashes
	// lowers the flag when it runs out.
	pBlock->SetMiningFlash(true);
	m_spView->FlashMinedBlock(EntityPos(3, 4, 2));
	m_spView->UpdateMiningFlashes();
	EXPECT_TRUE(pBlock->IsMiningFlash());
	// A new hit starts the count again.
	m_spView->FlashMinedBlock(EntityPos(3, 4, 2));
	m_spView->UpdateMiningFlashes();
	EXPECT_TRUE(pBlock->IsMiningFlash());
	// This is the third update overall but the second since the new hit. Had the hit not restarted
	// the count, the flag would have dropped one update earlier.
	m_spView->UpdateMiningFlashes();
	EXPECT_FALSE(pBlock->IsMiningFlash());
	EXPECT_TRUE(m_spView->GetMiningFlashes().empty());

	// A flash whose block is gone is dropped with a warning.
	const size_t warnings = CountInLog("Unable to reset mining flash flag on block");
	// Column 300 is outside the world, so there is no block whose flag could be lowered. The
	// warning is counted against the number before, since the log may already hold some.
	m_spView->FlashMinedBlock(EntityPos(300, 4, 2));
	m_spView->UpdateMiningFlashes();
	m_spView->UpdateMiningFlashes();
	EXPECT_TRUE(m_spView->GetMiningFlashes().empty());
	EXPECT_EQ(CountInLog("Unable to reset mining flash flag on block"), warnings + 1);
}

TEST_F(EffectTest, BlockFlashesAreTimedAndExpireAfterHalfASecond)
{
	m_spView->FlashBlock(EntityPos(1, 2, 2));
	ASSERT_EQ(m_spView->GetBlockFlashTimes().size(), 1u);
	m_spView->ExpireBlockFlashes();
	EXPECT_EQ(m_spView->GetBlockFlashTimes().size(), 1u);
	// These flashes run on real time, not on ticks, so the test has to wait a little longer than
	// the half second.
	std::this_thread::sleep_for(std::chrono::milliseconds(520));
	m_spView->ExpireBlockFlashes();
	EXPECT_TRUE(m_spView->GetBlockFlashTimes().empty());
}

TEST_F(EffectTest, RefusalsAndAlertsPlayTheirSamplesAndOtherLinesNone)
{
	const struct
	{
		uint32_t uiKind;
		uint32_t uiSample; // 0 none
	} cases[] = {{0, 0}, {1, 0}, {2, TestHandles::kNegativeSound}, {3, 0}, {4, TestHandles::kAlertSound}, {7, 0}};
	for (const auto& c : cases)
	{
		m_spView->m_vecSamples.clear();
		// Each case sends the line once with a position and once without, so a kind with a sample
		// plays it twice.
		m_spView->AddEventMessageAt("line", EntityPos(1, 1, 1), c.uiKind);
		m_spView->AddEventMessage("line", c.uiKind);
		if (c.uiSample == 0)
			EXPECT_TRUE(m_spView->m_vecSamples.empty()) << c.uiKind;
		else
		{
			ASSERT_EQ(m_spView->m_vecSamples.size(), 2u) << c.uiKind;
			EXPECT_EQ(m_spView->m_vecSamples[0].uiHandle, c.uiSample);
			EXPECT_EQ(m_spView->m_vecSamples[0].iSide, 1); // not placed by the camera
		}
	}
	// The samples are cleared for each case but the log is not: 6 cases of 2 lines make 12. Lines
	// are kept oldest first, so the front one has a position and the next has none.
	EXPECT_EQ(m_spView->GetEventLog().GetEventCount(), 12u);
	EXPECT_TRUE(m_spView->GetEventLog().GetEvents().front()->m_bHasSource);
	EXPECT_FALSE(m_spView->GetEventLog().GetEvents()[1]->m_bHasSource);
}

TEST_F(EffectTest, ThePowerCoreAlarmSoundsOncePerCooldown)
{
	m_spView->OnPowercoreUnderAttack(EntityPos(5, 6, 2));
	// The second report comes at once, within the cooldown, so it must add neither a line nor a
	// sample.
	m_spView->OnPowercoreUnderAttack(EntityPos(5, 6, 2));
	EXPECT_EQ(m_spView->GetEventLog().GetEventCount(), 1u);
	ASSERT_EQ(m_spView->m_vecSamples.size(), 1u);
	EXPECT_EQ(m_spView->m_vecSamples[0].uiHandle, TestHandles::kAlertSound);
}

TEST_F(EffectTest, RevealingTheMapLastsForTheScreensLife)
{
	EXPECT_FALSE(m_spView->IsRevealAll());
	m_spView->RevealWholeMap();
	EXPECT_TRUE(m_spView->IsRevealAll());
}

TEST_F(EffectTest, EffectsAskedForFromAWorkerThreadAreRefused)
{
	const size_t refusals = CountInLog("was called from a worker thread");
	ASSERT_TRUE(m_spView->GetEntityManager().SpawnAlienWorker(10, 20, 2));
	ICharacterEntity* pWorker = m_spView->GetEntityManager().GetEntityPointer(EntityPos(10, 20, 2));
	const uint32_t health = pWorker->GetStats().m_uiCurrentHealth;
	m_spView->m_vecAnimations.clear();
	m_spView->m_vecSamples.clear();
	const uint32_t fadeOuts = m_spView->m_uiFadeOuts;
	bool bSight = false;
	// Starts at 1 so that the 0 checked below can only come from the refused call.
	uint32_t animation = 1;

	std::thread worker([&] {
		ISFXInterface* pEffects = m_spView.get();
		pEffects->PlaySoundEffect(eGameSoundMineHit, EntityPos(10, 20, 2));
		animation = pEffects->PlayEffectAnimation(1, nullptr);
		pEffects->PlayBlockRemoveEffectAt(EntityPos(10, 20, 3));
		pEffects->PlayBlockDestroyedEffectAt(EntityPos(10, 20, 3));
		pEffects->CreateExplosion(EntityPos(10, 20, 3), 30);
		pEffects->AddEventMessage("from a worker", 4);
		pEffects->FlashBlock(EntityPos(1, 1, 2));
		pEffects->CreateHitParticles(EntityPos(1, 1, 2));
		pEffects->OnDayNightChanged(false);
		// The world's own line-of-sight test works from any thread.
		bSight = pEffects->HasLineOfSight(EntityPos(4, 8, 2), EntityPos(4, 4, 2), false, 0, 0, 0, 0, true, true);
		pEffects->OnErrorAttemptControlledShutdown();
	});
	// The checks run only after the thread has ended, so they see everything it did and nothing is
	// read while it still writes.
	worker.join();

	EXPECT_EQ(animation, 0u);
	EXPECT_TRUE(m_spView->m_vecAnimations.empty());
	EXPECT_TRUE(m_spView->m_vecSamples.empty());
	// The blast was set right above the worker and would have hurt it, had it been carried out.
	EXPECT_EQ(pWorker->GetStats().m_uiCurrentHealth, health);
	EXPECT_EQ(m_spView->GetScreenShake(), 0);
	EXPECT_TRUE(m_spView->GetEventLog().IsEmpty());
	EXPECT_TRUE(m_spView->GetBlockFlashTimes().empty());
	EXPECT_EQ(m_spView->GetParticles().GetParticleCount(), 0u);
	// The thread reported nightfall, so still being in daytime shows that this call was refused
	// too.
	EXPECT_TRUE(m_spView->IsDaytime());
	EXPECT_EQ(m_spView->m_uiFadeOuts, fadeOuts);
	// Each refused call logs one line, and nine are refused. The line-of-sight test and the
	// shutdown request are the two calls that go through.
	EXPECT_EQ(CountInLog("was called from a worker thread"), refusals + 9);
	EXPECT_EQ(CountInLog("PlayEffectAnimation was called from a worker thread"), 1u);
	EXPECT_TRUE(bSight);
	// The shutdown request is only a flag, which any thread may raise.
	EXPECT_TRUE(m_spView->IsShutdownRequested());
}
}
