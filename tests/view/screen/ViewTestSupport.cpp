/*
 * Gives the screen's tests their scratch surroundings and the means to watch a screen at work. The
 * fixture points the documents folder at a fresh path, seeds the random numbers and fills a
 * catalogue with test handles; MakeView then builds screens that borrow the fixture's engine,
 * catalogue and recording game object. Tests drive a screen through TickUntil, which also gives a
 * job thread time to finish, and read the recorded calls as strings. The fixture's destructor puts
 * the environment back, so screens have to be gone by then.
 */
#include <gtest/gtest.h>

#include "tests/view/screen/ViewTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/KelvraLog.h"
#include "platform/Random.h"
#include "tests/world/generation/GenerationTestSupport.h"
#include "tests/world/saves/SavedGameFixture.h"
#include "world/rules/SavedWorld.h"
#include "tests/world/support/FlatWorld.h"

namespace
{
// The log of the run goes to a scratch folder of its own.
const bool s_bLogFolderSet = [] {
	// Runs while the program's statics are initialised, ahead of the tests; the bool exists only
	// to trigger it. The process id keeps runs side by side apart.
	const char* pszTemp = std::getenv("TMPDIR");
	const std::filesystem::path folder =
	    std::filesystem::path(pszTemp != nullptr ? pszTemp : "/tmp") / ("tavrok-view-tests-" + std::to_string(getpid()));
	// Taking an error code keeps a failure from throwing, which during static initialisation would
	// end the program.
	std::error_code error;
	std::filesystem::create_directories(folder, error);
	CKelvraLog::GetInstance()->SetLogFolder(folder.string());
	CKelvraLog::GetInstance()->SetApplicationName("view-tests");
	return true;
}();

uint32_t RegisterAnimation(CKelvraEngine& engine)
{
	const AnimationRegistration registration = engine.CreateAnimation(false);
	// One tick for each of three frames keeps the animation short.
	registration.m_pAnimation->m_uiTicksPerFrame = 1;
	registration.m_pAnimation->m_vecFrames = {1, 2, 3};
	return registration.m_uiHandle;
}
}

// ---- recording game object -------------------------------------------------------

void CRecordingGameState::StartGame(bool bNewWorld, uint32_t slot, bool bDebugSeed, uint32_t size)
{
	// Booleans come out as 1 or 0: a new world in slot 2 without the debug seed and of size 0
	// reads "StartGame 1 2 0 0".
	m_vecCalls.push_back("StartGame " + std::to_string(bNewWorld) + " " + std::to_string(slot) + " " +
	                     std::to_string(bDebugSeed) + " " + std::to_string(size));
}

void CRecordingGameState::ChangeGameState(EGameState state, bool bNewView)
{
	m_vecCalls.push_back("ChangeGameState " + std::to_string(state) + (bNewView ? " new" : " same"));
}

bool CRecordingGameState::HasReturnedToTitle() const
{
	// The whole text has to match, so a change to the format above must be made here too. An old
	// call keeps this true until the test clears the list.
	for (const std::string& call : m_vecCalls)
		if (call == "ChangeGameState 1 new")
			return true;
	return false;
}

// ---- recording view ----------------------------------------------------------------

void CTestView::UpdateUnits(const EntityUpdateBudget& budget)
{
	Step("UpdateUnits");
	m_LastBudget = budget;
	// The hook runs before the real step, so what it asks of the screen arrives in the middle of a
	// tick.
	if (m_fnDuringUnits)
		m_fnDuringUnits();
	CIsometricView::UpdateUnits(budget);
}

void CTestView::HandleKeyDown(int key, bool held)
{
	// The key is not passed on to the base class, so it changes nothing in the screen.
	m_vecInput.push_back("KeyDown " + std::to_string(key) + (held ? " held" : ""));
}

uint32_t CTestView::StartAnimation(uint32_t animation, IKelvraAnimationObserver* pObserver)
{
	// Unlike samples and tracks, a recorded animation is still started by the base class.
	m_vecAnimations.push_back(animation);
	return CIsometricView::StartAnimation(animation, pObserver);
}

// ---- fixture -------------------------------------------------------------------------

CViewTest::CViewTest()
{
	// GoogleTest builds a new fixture for each test, so the count gives each its own folder within
	// the process.
	static int s_iCount = 0;
	const char* pszTemp = std::getenv("TMPDIR");
	m_strDocuments = std::string(pszTemp != nullptr ? pszTemp : "/tmp") + "/tavrok-view-documents-" +
	                 std::to_string(getpid()) + "-" + std::to_string(++s_iCount);
	if (const char* pszPrevious = std::getenv("XDG_DOCUMENTS_DIR"))
	{
		m_bHadDocuments = true;
		// Copied, because the setenv below may invalidate the pointer getenv returned.
		m_strPreviousDocuments = pszPrevious;
	}
	// Set before any job thread starts: the saves read it.
	::setenv("XDG_DOCUMENTS_DIR", m_strDocuments.c_str(), 1);

	SRand(12345);
	m_Engine.m_dSFXVolume = 0.0;
	m_Engine.m_dMusicVolume = 0.0;
	m_Resources.m_uiSoundExplosion = TestHandles::kExplosionSound;
	m_Resources.m_uiSoundUIAlert = TestHandles::kAlertSound;
	m_Resources.m_uiSoundUINegative = TestHandles::kNegativeSound;
	m_Resources.m_uiSoundMineHit = TestHandles::kMineHitSound;
	m_Resources.m_vecDayMusic.assign(std::begin(TestHandles::kDayTracks), std::end(TestHandles::kDayTracks));
	m_Resources.m_vecNightMusic.assign(std::begin(TestHandles::kNightTracks), std::end(TestHandles::kNightTracks));
	for (uint32_t* pAnimation :
	     {&m_Resources.m_uiSpriteEffectSpawnAnim, &m_Resources.m_uiSpriteEffectHealingAnim,
	      &m_Resources.m_uiSpriteEffectTransportationAnim, &m_Resources.m_uiSpriteEffectBlockremoveAnim,
	      &m_Resources.m_uiSpriteEffectExplosionAnim, &m_Resources.m_uiSpriteEffectExplosionShortAnim,
	      &m_Resources.m_uiSpriteEffectBlockdestroyedAnim, &m_Resources.m_uiSpriteEffectLvlup2Anim,
	      &m_Resources.m_uiSpriteEffectLvlup3Anim, &m_Resources.m_uiSpriteEffectLvlup4Anim,
	      &m_Resources.m_uiSpriteEffectLvlup5Anim})
		*pAnimation = RegisterAnimation(m_Engine);
}

CViewTest::~CViewTest()
{
	// A variable that was missing is removed again, since an empty one is not the same as none.
	if (m_bHadDocuments)
		::setenv("XDG_DOCUMENTS_DIR", m_strPreviousDocuments.c_str(), 1);
	else
		::unsetenv("XDG_DOCUMENTS_DIR");
	std::error_code error;
	std::filesystem::remove_all(m_strDocuments, error);
}

std::unique_ptr<CTestView> CViewTest::MakeView()
{
	// The caller owns the screen, but it holds pointers into this fixture and must not outlive it.
	auto spView = std::make_unique<CTestView>(&m_GameState, &m_Resources);
	spView->Initialise(&m_Engine, 1024, 768);
	return spView;
}

bool CViewTest::TickUntil(CTestView& view, const std::function<bool()>& condition, uint32_t maxTicks)
{
	// The condition is tested before each tick, so one that already holds plays none. With a job
	// running, the default 20000 ticks of 2 ms allow at least 40 seconds.
	for (uint32_t tick = 0; tick < maxTicks; ++tick)
	{
		if (condition())
			return true;
		view.Update();
		if (view.HasJobThread())
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// Catches a condition that the last tick made true.
	return condition();
}

void CViewTest::WriteSavedGame(uint32_t slot)
{
	CSavedGame game;
	ASSERT_TRUE(Save(game, slot));
}

bool CViewTest::LoadSavedGame(CTestView& view, uint32_t slot)
{
	WriteSavedGame(slot);
	view.BeginWorldJob(false, slot, false, 0);
	// A load that fails never sets the world up, so the wait uses up its ticks and returns false.
	return TickUntil(view, [&view] { return view.IsWorldSetUp(); });
}

void CViewTest::BuildFlatWorld(CTestView& view, uint32_t columns, uint32_t rows, uint32_t levels, uint32_t groundLevel)
{
	CWorldMap& world = view.GetWorldMap();
	// AllocateWorld takes the levels first, unlike this method's own parameters.
	ASSERT_TRUE(world.AllocateWorld(levels, columns, rows));
	FillFlatWorld(world, groundLevel);
	// The entity container is sized from the same columns and rows as the map, so that its
	// partitions cover it.
	view.GetEntityManager().GetEntityContainer().Initialise(columns, rows);
}

CDataFolderScope::CDataFolderScope()
{
	m_strPrevious = std::filesystem::current_path().string();
	// The working folder belongs to the whole process, job threads included, so the scope should
	// be declared before the screen and end after it.
	std::filesystem::current_path(GetDataFolder());
}

CDataFolderScope::~CDataFolderScope()
{
	std::error_code error;
	std::filesystem::current_path(m_strPrevious, error);
}
