#pragma once
#include <cstdint>

#include "units/BoundsChecking.h"
#include "world/SFXInterface.h"

class CEntityManager;
class CWorldMap;

// The game screen's services as the units need them in a measurement: line
// of sight answered from the map, with live units on the way blocking as the
// game screen has them block, and every call of it counted; everything else
// (sounds, effects, particles, event lines) does nothing.
class CCountingSFX : public ISFXInterface
{
public:
	void SetWorld(const CWorldMap* pWorld, const CEntityManager* pManager)
	{
		m_pWorld = pWorld;
		m_pManager = pManager;
	}
	uint64_t GetLineOfSightTests() const { return m_uLineOfSightTests; }
	// By the callers' arguments: the reveal of the map (units do not block),
	// a player unit's aim (objects do not block) and the rest, the unit
	// searches and the humans' aim.
	uint64_t GetRevealTests() const { return m_uRevealTests; }
	uint64_t GetPlayerAimTests() const { return m_uPlayerAimTests; }
	uint64_t GetEventMessages() const { return m_uEventMessages; }

	void PlaySoundEffect(EGameSound, const EntityPos&) override {}
	void CreateExplosion(const EntityPos&, uint32_t) override {}
	void PlayBlockRemoveEffectAt(const EntityPos&) override {}
	void PlayBlockDestroyedEffectAt(const EntityPos&) override {}
	uint32_t PlayEffectAnimation(uint32_t, IKelvraAnimationObserver*) override { return 0; }
	bool HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock, int iFromAimX, int iFromAimY,
	                    int iToAimX, int iToAimY, bool bSeeThroughBlocksBlock, bool bObjectsBlock) override;
	void AddEventMessage(const std::string&, uint32_t) override { ++m_uEventMessages; }
	void AddEventMessageAt(const std::string&, const EntityPos&, uint32_t) override { ++m_uEventMessages; }
	void OnPowercoreUnderAttack(const EntityPos&) override {}
	void FlashMinedBlock(const EntityPos&) override {}
	void CentreOnPlayerPowerCore() override {}
	void OnDayNightChanged(bool) override {}
	void FlashBlock(const EntityPos&) override {}
	void CreateParticle(const EntityPos&, double, double, double, double, double, double, uint32_t, uint32_t,
	                    uint32_t) override
	{
	}
	void CreateDebrisParticles(const EntityPos&) override {}
	void CreateResourceParticles(const EntityPos&) override {}
	void CreateYieldParticles(const EntityPos&, const ResourceAmounts&) override {}
	void CreateHitParticles(const EntityPos&) override {}
	void RevealWholeMap() override {}
	void OnErrorAttemptControlledShutdown() override {}
	bool IsPositionOnScreen(const EntityPos&) override { return false; }

private:
	const CWorldMap* m_pWorld = nullptr;
	const CEntityManager* m_pManager = nullptr;
	uint64_t m_uLineOfSightTests = 0;
	uint64_t m_uRevealTests = 0;
	uint64_t m_uPlayerAimTests = 0;
	uint64_t m_uEventMessages = 0;
};

// The tile guide as geometry: inside the 64 x 32 diamond 0, else its corner.
class CDiamondBounds : public IBoundsChecking
{
public:
	uint32_t GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY) override;
};
