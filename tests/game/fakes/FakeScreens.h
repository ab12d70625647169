/*
 * Screens for tests that draw nothing and instead append a line of text to a journal for the calls
 * they receive. CFakeScreenFactory owns the journal and lends it by reference to each screen it
 * makes, so calls on different screens land in one list in the order they happened. A test takes
 * the lines and compares them, and can set flags or a close hook on a screen to steer what its
 * caller sees next. The factory must outlive its screens, since a game screen writes to the
 * journal even from its destructor.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ScreenFactory.h"
#include "view/GameScreen.h"
#include "view/resources/GameResources.h"

// Screens that write every call into one shared journal as "<name>.<call>",
// so that a test sees which screen got what and in which order.
class CJournal
{
public:
	void Add(const std::string& entry) { m_vecEntries.push_back(entry); }
	// Swapping leaves the journal empty, so the next Take returns only what was added since this
	// one.
	std::vector<std::string> Take()
	{
		std::vector<std::string> entries;
		entries.swap(m_vecEntries);
		return entries;
	}

	std::vector<std::string> m_vecEntries;
};

template <class TBase>
class CJournalledScreen : public TBase
{
public:
	CJournalledScreen(CJournal& journal, std::string strName) : m_journal(journal), m_strName(std::move(strName)) {}

	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override
	{
		m_pEngine = pEngine;
		Note("Initialise " + std::to_string(width) + "x" + std::to_string(height));
	}
	void Update() override { Note("Update"); }
	void Render(CKelvraEngine*) override { Note("Render"); }
	// to_string turns a bool into 1 or 0, so key 59 held down on the title screen reads
	// "title.KeyDown 59 1".
	void KeyDown(int keyCode, bool held) override { Note("KeyDown " + std::to_string(keyCode) + " " + std::to_string(held)); }
	void KeyUp(int keyCode) override { Note("KeyUp " + std::to_string(keyCode)); }
	void MouseMove(int x, int y, int z, bool inDisplay) override
	{
		Note("MouseMove " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
		     std::to_string(inDisplay));
	}
	// The two buttons are written without a space between them: left alone gives "MouseDown 10".
	void MouseDown(bool left, bool right) override { Note("MouseDown " + std::to_string(left) + std::to_string(right)); }
	void MouseUp(bool left, bool right) override { Note("MouseUp " + std::to_string(left) + std::to_string(right)); }
	void OnFatalError() override { Note("OnFatalError"); }
	void Close() override
	{
		Note("Close");
		// The hook runs after the line is added, so entries it causes follow "Close". It is
		// optional, and calling an empty std::function would throw.
		if (m_fnOnClose)
			m_fnOnClose();
	}
	void OnMusicFinished() override { Note("OnMusicFinished"); }
	void OnMusicFadedOut() override { Note("OnMusicFadedOut"); }

	void Note(const std::string& call) { m_journal.Add(m_strName + "." + call); }

	CJournal& m_journal;
	std::string m_strName;
	CKelvraEngine* m_pEngine = nullptr;
	std::function<void()> m_fnOnClose;
};

class CFakeTitleScreen : public CJournalledScreen<ITitleScreen>
{
public:
	using CJournalledScreen::CJournalledScreen;
	void ReturnToMainPage() override { Note("ReturnToMainPage"); }
};

class CFakeGameScreen : public CJournalledScreen<IGameScreen>
{
public:
	using CJournalledScreen::CJournalledScreen;
	// The journal reference and the name belong to the base, which is destroyed after this body,
	// so both can still be used here.
	~CFakeGameScreen() override { Note("destroyed"); }

	void BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) override
	{
		Note("BeginWorldJob " + std::to_string(bNewWorld) + " " + std::to_string(worldSlot) + " " +
		     std::to_string(bDebugSeed) + " " + std::to_string(worldSize));
	}
	void BeginSaveWorld() override { Note("BeginSaveWorld"); }
	// Leaves no journal line, so polling it does not change what a test compares.
	bool IsWorldReady() const override { return m_bWorldReady; }
	bool CheckPlayerPowerCoreDestroyed() override
	{
		Note("CheckPlayerPowerCoreDestroyed");
		return m_bPowerCoreLost;
	}

	bool m_bWorldReady = false;
	bool m_bPowerCoreLost = false;
};

// Makes journalled screens; the game screens are named game1, game2 ... in
// the order they were made.
class CFakeScreenFactory : public IScreenFactory
{
public:
	std::shared_ptr<GameResources> CreateResources(CKelvraEngine&) override
	{
		m_journal.Add("factory.CreateResources");
		return std::make_shared<GameResources>();
	}
	std::shared_ptr<IGameScreen> CreateGameScreen(IGameStateCallback&, GameResources&) override
	{
		// The number comes from the count before this screen is added: 0 + 1 gives "game1".
		// Expired entries stay in the list, so a number is not used twice.
		auto spScreen = std::make_shared<CFakeGameScreen>(m_journal, "game" + std::to_string(m_vecGameScreens.size() + 1));
		m_journal.Add("factory.CreateGameScreen");
		// Only a weak pointer is kept, so the "destroyed" line appears as soon as the other owners
		// let go of the screen.
		m_vecGameScreens.push_back(spScreen);
		return spScreen;
	}
	std::shared_ptr<ITitleScreen> CreateTitleScreen(IGameStateCallback&, GameResources&) override
	{
		m_journal.Add("factory.CreateTitleScreen");
		m_spTitle = std::make_shared<CFakeTitleScreen>(m_journal, "title");
		return m_spTitle;
	}
	std::shared_ptr<IKelvraCallbacks> CreateSplashScreen(IGameStateCallback&) override
	{
		m_journal.Add("factory.CreateSplashScreen");
		m_spSplash = std::make_shared<CJournalledScreen<IKelvraCallbacks>>(m_journal, "splash");
		return m_spSplash;
	}
	std::shared_ptr<IKelvraCallbacks> CreateAboutScreen(IGameStateCallback&, GameResources&) override
	{
		m_journal.Add("factory.CreateAboutScreen");
		m_spAbout = std::make_shared<CJournalledScreen<IKelvraCallbacks>>(m_journal, "about");
		return m_spAbout;
	}

	// The game screen held now (the last one made).
	std::shared_ptr<CFakeGameScreen> CurrentGameScreen() const
	{
		// Null as well once the last screen made has been destroyed, even if an earlier one still
		// lives.
		return m_vecGameScreens.empty() ? nullptr : m_vecGameScreens.back().lock();
	}

	// Declared first and so destroyed last, after the pointers below have released screens that
	// refer to it.
	CJournal m_journal;
	std::vector<std::weak_ptr<CFakeGameScreen>> m_vecGameScreens;
	std::shared_ptr<CFakeTitleScreen> m_spTitle;
	std::shared_ptr<CJournalledScreen<IKelvraCallbacks>> m_spSplash;
	std::shared_ptr<CJournalledScreen<IKelvraCallbacks>> m_spAbout;
};
