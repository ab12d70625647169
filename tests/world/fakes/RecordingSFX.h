/*
 * Takes the place of sound and effect output in tests: a call leaves a line of text in the
 * inherited list, and nothing is shown or played. The line-of-sight query is the exception, as it
 * leaves no line and only hands back an answer, which depends on the map given at construction.
 */
#pragma once
#include "tests/world/fakes/CallRecorder.h"
#include "world/SFXInterface.h"
#include "world/LineOfSight.h"
#include "world/WorldMap.h"

// Records every call as one line of text, e.g. "FlashBlock 3,4,5". Line of
// sight is answered from the map when one is given, else true.
class CRecordingSFX : public CCallRecorder, public ISFXInterface
{
public:
	// The map is only pointed to, so it has to outlive this object. Later changes to it show in
	// the line-of-sight answers.
	explicit CRecordingSFX(const CWorldMap* pWorld = nullptr) : m_pWorld(pWorld) {}

	void PlaySoundEffect(EGameSound sound, const EntityPos& pos) override { Record(FormatString("PlaySoundEffect %u ", sound) + Pos(pos)); }
	void CreateExplosion(const EntityPos& pos, uint32_t power) override { Record(FormatString("CreateExplosion %u ", power) + Pos(pos)); }
	void PlayBlockRemoveEffectAt(const EntityPos& pos) override { Record("PlayBlockRemoveEffectAt " + Pos(pos)); }
	void PlayBlockDestroyedEffectAt(const EntityPos& pos) override { Record("PlayBlockDestroyedEffectAt " + Pos(pos)); }
	// The observer is neither logged nor called, so code that waits for an animation to report
	// back hears nothing. The returned 0 is the same for each call.
	uint32_t PlayEffectAnimation(uint32_t kind, IKelvraAnimationObserver*) override { Record(FormatString("PlayEffectAnimation %u", kind)); return 0; }
	bool HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock, int a, int b, int c, int d,
	                    bool bSeeThrough, bool bObjects) override
	{
		if (m_pWorld == nullptr)
			return true;
		return HasLineOfSightOnMap(*m_pWorld, from, to, bUnitsBlock, a, b, c, d, bSeeThrough, bObjects);
	}
	void AddEventMessage(const std::string& text, uint32_t kind) override { Record(FormatString("AddEventMessage %u ", kind) + text); }
	// The order is kind, position, text, as in "AddEventMessageAt 2 3,4,5 Hello".
	void AddEventMessageAt(const std::string& text, const EntityPos& pos, uint32_t kind) override { Record(FormatString("AddEventMessageAt %u ", kind) + Pos(pos) + " " + text); }
	void OnPowercoreUnderAttack(const EntityPos& pos) override { Record("OnPowercoreUnderAttack " + Pos(pos)); }
	void FlashMinedBlock(const EntityPos& pos) override { Record("FlashMinedBlock " + Pos(pos)); }
	void CentreOnPlayerPowerCore() override { Record("CentreOnPlayerPowerCore"); }
	void OnDayNightChanged(bool bDay) override { Record(bDay ? "OnDayNightChanged day" : "OnDayNightChanged night"); }
	void FlashBlock(const EntityPos& pos) override { Record("FlashBlock " + Pos(pos)); }
	// Only the position is kept, so calls that differ just in the other numbers give equal lines.
	void CreateParticle(const EntityPos& pos, double, double, double, double, double, double, uint32_t, uint32_t, uint32_t) override { Record("CreateParticle " + Pos(pos)); }
	void CreateDebrisParticles(const EntityPos& pos) override { Record("CreateDebrisParticles " + Pos(pos)); }
	void CreateResourceParticles(const EntityPos& pos) override { Record("CreateResourceParticles " + Pos(pos)); }
	void CreateYieldParticles(const EntityPos& pos, const ResourceAmounts&) override { Record("CreateYieldParticles " + Pos(pos)); }
	void CreateHitParticles(const EntityPos& pos) override { Record("CreateHitParticles " + Pos(pos)); }
	void RevealWholeMap() override { Record("RevealWholeMap"); }
	void OnErrorAttemptControlledShutdown() override { Record("OnErrorAttemptControlledShutdown"); }
	// Logged like an effect although it is a question, and the answer is false for every position.
	bool IsPositionOnScreen(const EntityPos& pos) override { Record("IsPositionOnScreen " + Pos(pos)); return false; }

private:
	const CWorldMap* m_pWorld;
};
