/*
 * Builds the game screen, connects it to the engine and passes its sound, music and animation
 * requests on. Construction links the world, the rules, the units and the projectiles to each
 * other and to the screen, which serves them as effects and bounds interface. Initialise later
 * brings the engine and the display size, from which the layout and the visible part of the grid
 * are worked out. Until then the engine pointer is null and the output calls do nothing.
 */
#include "view/IsometricView.h"

#include <cmath>

#include "engine/KelvraEngine.h"
#include "engine/KelvraLog.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "view/DrawingHelpers.h"
#include "view/resources/GameResources.h"

namespace
{
// The equipment dialog lists the weapons in this order; unarmed is not among
// them.
const uint32_t kWeaponDisplayOrder[] = {1, 12, 2, 13, 3, 10, 11, 4, 5, 14, 6, 15, 7, 8, 9, 16};

// A catalogue with nothing loaded, for a screen built without one.
GameResources& EmptyResources()
{
	static GameResources s_Empty;
	return s_Empty;
}
}

// Members are constructed in the order the class declares them, so m_GameLogic receives the
// addresses of a map and a unit manager that do not exist yet, and m_EntityManager that of a later
// projectile manager. Those constructors may store the pointers but must not use them. The
// remaining links are set in the body, when all members exist.
CIsometricView::CIsometricView(IGameStateCallback* pGameStateCallback, GameResources* pGameResources)
	: m_pGameStateCallback(pGameStateCallback),
	  m_GameLogic(&m_WorldMap, &m_EntityManager, &m_PlayerTeam),
	  m_WorldMap(&m_GameLogic),
	  m_EntityManager(&m_WorldMap, &m_PlayerTeam, &m_HumanTeam, &m_GameLogic, &m_ProjectileManager),
	  m_pGameResources(pGameResources),
	  m_MainThreadId(std::this_thread::get_id())
{
	ISFXInterface* pEffects = this;
	IBoundsChecking* pBoundsChecking = this;
	m_EntityManager.SetSFXInterface(pEffects); // the partitioned container too
	m_EntityManager.SetBoundsChecking(pBoundsChecking);
	m_WorldMap.SetEffects(pEffects);
	m_GameLogic.SetSFXInterface(pEffects);
	m_ProjectileManager.SetWorldMap(&m_WorldMap);
	m_ProjectileManager.SetEntityManager(&m_EntityManager);
	m_ProjectileManager.SetBoundsChecking(pBoundsChecking);
	m_ProjectileManager.SetSFXInterface(pEffects);

	m_lstOrderPreview.reserve(30);
	for (const uint32_t type : kWeaponDisplayOrder)
		m_vecWeaponOrder.push_back(static_cast<EWeaponType>(type));
	BuildMouseMap();
}

CIsometricView::~CIsometricView()
{
	// The job's thread uses the world, the rules, the teams and the units:
	// they must outlive it.
	JoinJobThread();
	if (m_pEngine != nullptr && m_pEngine->m_pCurrentMusic != nullptr)
		m_pEngine->m_bMusicFading = true;
}

void CIsometricView::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	m_MainThreadId = std::this_thread::get_id();
	m_pEngine = pEngine;
	m_uiScreenWidth = width;
	m_uiScreenHeight = height;
	// Reads the engine pointer and the screen size, so it must come after the assignments above.
	MeasureLayout();
	// The leading :: selects the free function; the plain name would find the member getter, which
	// takes no argument.
	m_uiVisibleColumns = ::GetVisibleColumns(width);
	m_uiVisibleRows = ::GetVisibleRows(height);

	// The tick advances the index before it plays, so the first track is the
	// one after the index drawn here.
	m_uiNightTrack = 1;
	const size_t dayTracks = GetResources().m_vecDayMusic.size();
	// With 5 tracks the result is 1 to 5 (a draw of 7 gives 7 % 5 + 1 = 3), so it can be one past
	// the last index. The test for zero tracks prevents a division by zero.
	m_uiDayTrack = dayTracks == 0 ? 0 : static_cast<uint32_t>(Rand()) % dayTracks + 1;
	// Repeated from the constructor, because the tile guide's bitmap can only be reached once
	// there is an engine.
	BuildMouseMap();
}

void CIsometricView::MeasureLayout()
{
	const GameResources& resources = GetResources();
	CKelvraEngine* pEngine = GetDrawingEngine();
	// Sizes are zeroed first, so without a display or a bitmap the layout is still computed, from
	// an image size of 0 x 0.
	const auto measure = [pEngine](uint32_t handle, uint32_t& width, uint32_t& height) {
		width = 0;
		height = 0;
		if (pEngine == nullptr)
			return;
		if (ALLEGRO_BITMAP* pBitmap = FindBitmap(*pEngine, handle))
		{
			width = static_cast<uint32_t>(al_get_bitmap_width(pBitmap));
			height = static_cast<uint32_t>(al_get_bitmap_height(pBitmap));
		}
	};
	LayoutImageSizes images;
	uint32_t unusedHeight = 0;
	measure(resources.m_uiHudFrameTopbuttons, images.uiTopButtonsWidth, unusedHeight);
	measure(resources.m_uiScreenMutate, images.uiMutationWidth, images.uiMutationHeight);
	measure(resources.m_uiScreenUnitstats, images.uiStatisticsWidth, images.uiStatisticsHeight);
	m_Layout = ComputeViewLayout(m_uiScreenWidth, m_uiScreenHeight, images);
}

void CIsometricView::SetUpdateClock(IEntityUpdateClock* pClock)
{
	m_pUpdateClock = pClock;
	m_EntityManager.SetUpdateClock(pClock);
}

CKelvraEngine* CIsometricView::GetDrawingEngine() const
{
	return m_pEngine != nullptr && m_pEngine->GetDisplay() != nullptr ? m_pEngine : nullptr;
}

const GameResources& CIsometricView::GetResources() const
{
	return m_pGameResources != nullptr ? *m_pGameResources : EmptyResources();
}

bool CIsometricView::CheckMainThread(const char* pszService) const
{
	// Nothing is stopped here: a service that gets false must return by itself before touching any
	// state.
	if (IsOnMainThread())
		return true;
	CKelvraLog::GetInstance()->Error(std::string(pszService) +
	                                 " was called from a worker thread and was refused: effects belong to the main thread");
	return false;
}

double CIsometricView::GetFlashClockSeconds()
{
	// Ticks over ticks per second: 5000000 ticks at 10000000 per second give 0.5. Dividing as
	// integers would lose the fractions that the half-second block flashes depend on.
	return static_cast<double>(QueryPerformanceCounterTicks()) / static_cast<double>(QueryPerformanceFrequencyTicks());
}

// ---- engine output -------------------------------------------------------------

void CIsometricView::PlaySample(uint32_t sampleHandle, float volume, int side)
{
	// Sound needs only an engine, whereas drawing also requires a display.
	if (m_pEngine != nullptr && sampleHandle != 0)
		m_pEngine->PlaySound(sampleHandle, volume, side);
}

void CIsometricView::StartMusicTrack(uint32_t musicHandle)
{
	if (m_pEngine != nullptr && musicHandle != 0)
		m_pEngine->StartMusic(musicHandle);
}

void CIsometricView::FadeOutMusic()
{
	if (m_pEngine != nullptr)
		m_pEngine->FadeOutMusic();
}

uint32_t CIsometricView::StartAnimation(uint32_t animationHandle, IKelvraAnimationObserver* pObserver)
{
	// On this path the observer is handed to nobody, so a caller that waits for its callback must
	// check for 0.
	if (m_pEngine == nullptr || animationHandle == 0)
		return 0;
	return m_pEngine->StartTransientAnimation(animationHandle, pObserver);
}
