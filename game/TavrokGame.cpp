#include "game/TavrokGame.h"

#include "engine/KelvraEngine.h"
#include "engine/KelvraLog.h"
#include "game/SaveSlots.h"
#include "game/ScreenFactory.h"
#include "platform/Process.h"
#include "view/GameScreen.h"
#include "view/resources/GameResources.h"

namespace
{
IScreenFactory& GameScreenFactory()
{
	static CFrontEndScreenFactory s_factory(GetGameSaveSlots());
	return s_factory;
}
}

CTavrokGame::CTavrokGame()
	: m_screenFactory(GameScreenFactory())
{
}

CTavrokGame::CTavrokGame(IScreenFactory& factory)
	: m_screenFactory(factory)
{
}

CTavrokGame::~CTavrokGame()
{
	// The screens go before the catalogue they keep plain pointers to. The
	// game screen's destructor still asks the engine to fade the music out,
	// so main destroys this object before the engine.
	m_pActiveScreen = nullptr;
	m_spSplashScreen.reset();
	m_spAboutScreen.reset();
	m_spTitleScreen.reset();
	m_spGameScreen.reset();
	m_spGameResources.reset();
}

void CTavrokGame::Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height)
{
	if (!pEngine || m_spGameResources)
	{
		CKelvraLog::GetInstance()->Error("CTavrokGame::Initialise called without an engine or a second time");
		return;
	}
	m_spGameResources = m_screenFactory.CreateResources(*pEngine);
	GameResources& resources = *m_spGameResources;

	m_spGameScreen = m_screenFactory.CreateGameScreen(*this, resources);
	m_spGameScreen->Initialise(pEngine, width, height);
	m_spTitleScreen = m_screenFactory.CreateTitleScreen(*this, resources);
	m_spTitleScreen->Initialise(pEngine, width, height);
	m_spSplashScreen = m_screenFactory.CreateSplashScreen(*this);
	m_spSplashScreen->Initialise(pEngine, width, height);
	m_spAboutScreen = m_screenFactory.CreateAboutScreen(*this, resources);
	m_spAboutScreen->Initialise(pEngine, width, height);

	m_pActiveScreen = m_spSplashScreen.get();
	m_pEngine = pEngine;
	m_uiWidth = width;
	m_uiHeight = height;
}

void CTavrokGame::Update()
{
	if (m_pActiveScreen)
		m_pActiveScreen->Update();
}

void CTavrokGame::Render(CKelvraEngine* pEngine)
{
	if (m_pActiveScreen)
		m_pActiveScreen->Render(pEngine);
}

void CTavrokGame::KeyDown(int keyCode, bool held)
{
	if (m_pActiveScreen)
		m_pActiveScreen->KeyDown(keyCode, held);
}

void CTavrokGame::KeyUp(int keyCode)
{
	if (m_pActiveScreen)
		m_pActiveScreen->KeyUp(keyCode);
}

void CTavrokGame::MouseMove(int x, int y, int z, bool inDisplay)
{
	if (m_pActiveScreen)
		m_pActiveScreen->MouseMove(x, y, z, inDisplay);
}

void CTavrokGame::MouseDown(bool left, bool right)
{
	if (m_pActiveScreen)
		m_pActiveScreen->MouseDown(left, right);
}

void CTavrokGame::MouseUp(bool left, bool right)
{
	if (m_pActiveScreen)
		m_pActiveScreen->MouseUp(left, right);
}

void CTavrokGame::OnMusicFinished()
{
	if (m_pActiveScreen)
		m_pActiveScreen->OnMusicFinished();
}

void CTavrokGame::OnMusicFadedOut()
{
	if (m_pActiveScreen)
		m_pActiveScreen->OnMusicFadedOut();
}

void CTavrokGame::OnFatalError()
{
	if (m_spGameScreen)
		m_spGameScreen->OnFatalError();
	m_bFatalError = true;
}

void CTavrokGame::Close()
{
	// Which screen was shown is taken before its Close, which may switch the
	// screen: the title screen is closed once only.
	IKelvraCallbacks* pClosing = m_pActiveScreen;
	if (pClosing)
		pClosing->Close();
	if (m_spTitleScreen && pClosing != m_spTitleScreen.get())
		m_spTitleScreen->Close();
}

void CTavrokGame::StartGame(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize)
{
	if (m_spGameScreen)
		m_spGameScreen->BeginWorldJob(bNewWorld, worldSlot, bDebugSeed, worldSize);
}

void CTavrokGame::ChangeGameState(EGameState eState, bool bNewView)
{
	if (m_bFatalError)
		ExitProcessNow(kFatalErrorExitCode);

	m_eGameState = eState;
	if (!m_pEngine)
	{
		CKelvraLog::GetInstance()->Error("CTavrokGame::ChangeGameState called before the screens were built");
		return;
	}

	if (bNewView)
	{
		const bool bOldScreenShown = m_pActiveScreen == m_spGameScreen.get();
		std::shared_ptr<IGameScreen> spFresh = m_screenFactory.CreateGameScreen(*this, *m_spGameResources);
		// The old game screen, held by nothing else, goes now.
		m_spGameScreen = spFresh;
		m_spGameScreen->Initialise(m_pEngine, m_uiWidth, m_uiHeight);
		// A state that names no screen must not leave the old game screen
		// shown after it is gone.
		if (bOldScreenShown)
			m_pActiveScreen = m_spGameScreen.get();
		m_spTitleScreen->ReturnToMainPage();
	}

	switch (eState)
	{
	case eGameStateSplash:
		m_pActiveScreen = m_spSplashScreen.get();
		break;
	case eGameStateTitle:
		m_pActiveScreen = m_spTitleScreen.get();
		break;
	case eGameStateGame:
		m_pActiveScreen = m_spGameScreen.get();
		break;
	case eGameStateAbout:
		m_pActiveScreen = m_spAboutScreen.get();
		break;
	default:
		break;
	}
}

void CTavrokGame::QuitGame()
{
	// Nothing reads the rules object while a worker thread fills it.
	if (!m_spGameScreen || !m_spGameScreen->IsWorldReady())
		return;
	if (!m_spGameScreen->CheckPlayerPowerCoreDestroyed())
	{
		m_spGameScreen->BeginSaveWorld();
		return;
	}
	if (m_pEngine)
		m_pEngine->m_bQuit = true;
}
