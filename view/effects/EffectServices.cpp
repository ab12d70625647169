// The game screen's services to the rules, the world and the units: sounds
// placed by the camera, effect animations, line of sight, event-log lines,
// block flashes and the screen-wide requests. All but the line of sight and
// the shutdown request belong to the main thread.
#include "engine/KelvraLog.h"
#include "view/resources/GameResourceLookups.h"
#include "view/resources/GameResources.h"
#include "view/IsometricView.h"
#include "world/LineOfSight.h"

// ---- sounds --------------------------------------------------------------------

void CIsometricView::PlaySoundEffect(EGameSound sound, const EntityPos& pos)
{
	// Off the main thread the request is dropped, not queued for later.
	if (!CheckMainThread("PlaySoundEffect"))
		return;
	const uint32_t handle = GetGameSoundHandle(sound, GetResources());
	// Handle 0 stands for no sound.
	if (handle != 0)
		PlaySampleAtPosition(handle, pos);
}

void CIsometricView::PlaySampleAtPosition(uint32_t sampleHandle, const EntityPos& pos)
{
	if (!CheckMainThread("PlaySampleAtPosition"))
		return;
	// Only the column counts; the last visible column is still the centre.
	int side = 1;
	// Sides are 0 for left, 1 for centre and 2 for right. With view column 20 and 15 visible
	// columns, column 19 plays left, 20 to 35 in the centre and 36 right.
	if (pos.x < m_uiViewColumn)
		side = 0;
	else if (pos.x > m_uiViewColumn + m_uiVisibleColumns)
		side = 2;
	PlaySample(sampleHandle, 1.0f, side);
}

void CIsometricView::PlayAlertSample(uint32_t kind)
{
	// Not placed by the camera: centred, at the effects volume.
	const GameResources& resources = GetResources();
	// Other kinds of line are silent. There is no thread check here because the event methods that
	// call this have already made it.
	if (kind == eEventKindAlert)
		PlaySample(resources.m_uiSoundUIAlert, 1.0f, 1);
	else if (kind == eEventKindRefusal)
		PlaySample(resources.m_uiSoundUINegative, 1.0f, 1);
}

// ---- effect animations -------------------------------------------------------------

void CIsometricView::PlayBlockRemoveEffectAt(const EntityPos& pos)
{
	// A position on level 0 has no cell below it to carry the animation.
	if (!CheckMainThread("PlayBlockRemoveEffectAt") || pos.z == 0)
		return;
	// The animation is stored one level down because DrawWorldColumn paints a cell's animation one
	// level height above the cell: for a block on level 5 it is kept on level 4 and appears at
	// level 5.
	const EntityPos below(pos.x, pos.y, pos.z - 1);
	// Tested before the animation starts, so that none is left running without a cell to show it.
	if (m_WorldMap.GetBlock(below) == nullptr)
		return;
	const uint32_t handle =
	    StartAnimation(GetResources().m_uiSpriteEffectBlockremoveAnim, m_WorldMap.GetBlockAnimationObserver());
	// DrawWorldColumn reads 0 as no animation, so a start that yields 0 must not replace what the
	// cell already has.
	if (handle != 0)
		m_WorldMap.SetBlockAnimation(below, handle);
}

void CIsometricView::PlayBlockDestroyedEffectAt(const EntityPos& pos)
{
	// Works as PlayBlockRemoveEffectAt does, with the cell below carrying the animation, and
	// differs only in the sprite it starts.
	if (!CheckMainThread("PlayBlockDestroyedEffectAt") || pos.z == 0)
		return;
	const EntityPos below(pos.x, pos.y, pos.z - 1);
	if (m_WorldMap.GetBlock(below) == nullptr)
		return;
	const uint32_t handle =
	    StartAnimation(GetResources().m_uiSpriteEffectBlockdestroyedAnim, m_WorldMap.GetBlockAnimationObserver());
	if (handle != 0)
		m_WorldMap.SetBlockAnimation(below, handle);
}

uint32_t CIsometricView::PlayEffectAnimation(uint32_t kind, IKelvraAnimationObserver* pObserver)
{
	if (!CheckMainThread("PlayEffectAnimation"))
		return 0;
	const GameResources& resources = GetResources();
	uint32_t animation = 0;
	// Kinds 4 to 7 are the level-up effects, each numbered two above its kind's sprite backwards:
	// kind 4 starts Lvlup2 and kind 7 starts Lvlup5. Kind 0 and anything above 7 start nothing and
	// return 0, and the observer is then not handed on.
	switch (kind)
	{
	case 1: animation = resources.m_uiSpriteEffectSpawnAnim; break;
	case 2: animation = resources.m_uiSpriteEffectHealingAnim; break;
	case 3: animation = resources.m_uiSpriteEffectTransportationAnim; break;
	case 4: animation = resources.m_uiSpriteEffectLvlup2Anim; break;
	case 5: animation = resources.m_uiSpriteEffectLvlup3Anim; break;
	case 6: animation = resources.m_uiSpriteEffectLvlup4Anim; break;
	case 7: animation = resources.m_uiSpriteEffectLvlup5Anim; break;
	default: return 0;
	}
	return StartAnimation(animation, pObserver);
}

// ---- line of sight -----------------------------------------------------------------

bool CIsometricView::HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock, int iFromAimX,
                                    int iFromAimY, int iToAimX, int iToAimY, bool bSeeThroughBlocksBlock,
                                    bool bObjectsBlock)
{
	// The world map asks from the generation and load threads too, while it
	// builds or relights a world; it never lets units block, and the units
	// are the main thread's.
	UnitOnCellTest unitOnCell;
	// On other threads the test stays empty although bUnitsBlock is passed on unchanged, so the
	// entity manager is never read there.
	if (bUnitsBlock && IsOnMainThread())
		unitOnCell = [this](const EntityPos& cell) {
			const ICharacterEntity* pUnit = m_EntityManager.GetEntityPointer(cell);
			// A dead unit still found on the cell does not block the view.
			return pUnit != nullptr && !pUnit->IsDead();
		};
	return HasLineOfSightOnMap(m_WorldMap, from, to, bUnitsBlock, iFromAimX, iFromAimY, iToAimX, iToAimY,
	                           bSeeThroughBlocksBlock, bObjectsBlock, unitOnCell);
}

// ---- event-log lines -----------------------------------------------------------------

void CIsometricView::AddEventMessage(const std::string& text, uint32_t kind)
{
	if (!CheckMainThread("AddEventMessage"))
		return;
	PlayAlertSample(kind);
	m_EventLog.AddEvent(text, kind);
}

void CIsometricView::AddEventMessageAt(const std::string& text, const EntityPos& source, uint32_t kind)
{
	if (!CheckMainThread("AddEventMessageAt"))
		return;
	PlayAlertSample(kind);
	m_EventLog.AddEventAt(text, source, kind);
}

void CIsometricView::OnPowercoreUnderAttack(const EntityPos& pos)
{
	if (!CheckMainThread("OnPowercoreUnderAttack"))
		return;
	// The log decides whether the alarm is due. While its cooldown runs, further hits add neither
	// a line nor a sound.
	if (m_EventLog.OnPowerCoreUnderAttack(pos))
		PlayAlertSample(eEventKindAlert);
}

// ---- block flashes ---------------------------------------------------------------------

void CIsometricView::FlashMinedBlock(const EntityPos& pos)
{
	if (!CheckMainThread("FlashMinedBlock"))
		return;
	// Starts the count, or starts it over if the block is already listed. The block's own flag is
	// not set here, though UpdateMiningFlashes expects to find it set.
	m_mapMiningFlashes[pos] = 0;
}

void CIsometricView::UpdateMiningFlashes()
{
	for (auto it = m_mapMiningFlashes.begin(); it != m_mapMiningFlashes.end();)
	{
		// The first update raises the count to 1 and keeps the entry; the second reaches 2, clears
		// the flag and drops it.
		if (++it->second < 2)
		{
			++it;
			continue;
		}
		CWorldBlock* pBlock = m_WorldMap.GetBlock(it->first);
		// The block may be gone or its flag already cleared by now. That is only logged, and the
		// entry is removed either way, so the warning does not repeat.
		if (pBlock != nullptr && pBlock->IsMiningFlash())
			pBlock->SetMiningFlash(false);
		else
			CKelvraLog::GetInstance()->Warning("Unable to reset mining flash flag on block");
		it = m_mapMiningFlashes.erase(it);
	}
}

void CIsometricView::FlashBlock(const EntityPos& pos)
{
	if (!CheckMainThread("FlashBlock"))
		return;
	// Timed by the clock and not by counting updates as mining flashes are. Flashing the same
	// block again restarts its time.
	m_mapBlockFlashTimes[pos] = GetFlashClockSeconds();
}

void CIsometricView::ExpireBlockFlashes()
{
	// One reading serves the whole pass, so flashes started at the same moment end together. A
	// flash exactly kBlockFlashSeconds old is still kept.
	const double now = GetFlashClockSeconds();
	for (auto it = m_mapBlockFlashTimes.begin(); it != m_mapBlockFlashTimes.end();)
	{
		if (now - it->second > kBlockFlashSeconds)
			it = m_mapBlockFlashTimes.erase(it);
		else
			++it;
	}
}

// ---- screen-wide requests ----------------------------------------------------------------

void CIsometricView::CentreOnPlayerPowerCore()
{
	if (!CheckMainThread("CentreOnPlayerPowerCore"))
		return;
	// An empty list is a critical error of the rules object's own.
	const EntityPos core = m_GameLogic.GetPlayerPowerCorePos();
	// Centres on the cell beneath the core, which relies on the core standing above level 0.
	CentreViewOnPosition(EntityPos(core.x, core.y, core.z - 1));
}

void CIsometricView::RevealWholeMap()
{
	if (!CheckMainThread("RevealWholeMap"))
		return;
	m_bRevealAll = true;
}

void CIsometricView::OnErrorAttemptControlledShutdown()
{
	CKelvraLog::GetInstance()->Error(
	    "OnErrorAttemptControlledShutdown called! Attempting to save game and perform controlled shutdown..");
	// Nothing is saved or closed in this call. It only raises the flag, and has no main-thread
	// check because an error may be reported from any thread.
	m_bShutdownRequested = true;
}

bool CIsometricView::IsPositionOnScreen(const EntityPos& pos)
{
	if (!CheckMainThread("IsPositionOnScreen"))
		return false;
	// The far bounds are included, as in PlaySampleAtPosition: with view column 20 and 15 visible
	// columns, column 35 still counts.
	if (pos.x < m_uiViewColumn || pos.x > m_uiViewColumn + m_uiVisibleColumns)
		return false;
	if (pos.y < m_uiViewRow || pos.y > m_uiViewRow + m_uiVisibleRows)
		return false;
	// Lying inside the window is not enough: the level GetTopSolidLevel finds for this column must
	// be the position's own.
	return m_WorldMap.GetTopSolidLevel(pos.z, pos.x, pos.y, false) == pos.z;
}
