#include <gtest/gtest.h>

#include "engine/KelvraEngine.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "view/IsometricView.h"
#include "view/input/KeyCodes.h"
#include "view/resources/GameResources.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class CKeyView : public CIsometricView
{
public:
	using CIsometricView::CIsometricView;
	using CIsometricView::HandleKeyDown;
};

// The game screen on a real display, as the game object starts it, with a
// documents folder the test points where it needs.
class ScreenshotKeyTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!HasDisplay())
			GTEST_SKIP() << "no display";
		m_strDocuments = UseTemporaryDocumentsFolder();
		m_config.m_uiWidth = 320;
		m_config.m_uiHeight = 240;
		m_config.m_strGameName = "Tavrok Key Test";
		m_config.m_uiMusicVolume = 0;
		m_config.m_uiSFXVolume = 0;
		m_config.m_pCallbacks = &m_View;
		ASSERT_TRUE(m_Engine.Initialise(m_config));
	}

	// The documents folder below the test's own, about length characters
	// long, in names the system accepts one by one.
	std::string UseDocumentsFolderOfLength(size_t length)
	{
		std::string folder = m_strDocuments;
		for (char letter = 'a'; folder.size() < length; letter = letter == 'z' ? 'a' : letter + 1)
			folder += "/" + std::string(std::min<size_t>(200, length - folder.size()), letter);
		::setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
		return folder;
	}

	size_t CountEvents(const std::string& text)
	{
		const auto& events = m_View.GetEventLog().GetEvents();
		return static_cast<size_t>(std::count_if(events.begin(), events.end(),
		                                         [&](const auto& spEvent) { return spEvent->m_strText == text; }));
	}

	CKelvraEngineConfig m_config;
	CKelvraEngine m_Engine;
	GameResources m_Resources;
	CKeyView m_View{nullptr, &m_Resources};
	std::string m_strDocuments;
};

// Documents folders by length: one longer than any fixed buffer of a path,
// and one longer than the system takes.
const struct
{
	size_t m_uiLength;
	bool m_bSaved;
} kDocumentsCases[] = {
    {700, true},
    {5000, false},
};
}

TEST_F(ScreenshotKeyTest, F5SavesOrSaysItCouldNot)
{
	for (const auto& test : kDocumentsCases)
	{
		const std::string documents = UseDocumentsFolderOfLength(test.m_uiLength);
		const size_t savedBefore = CountEvents("Screenshot saved");
		const size_t unsavedBefore = CountEvents("Screenshot could not be saved");
		m_View.HandleKeyDown(GameKeys::kF5, false);
		EXPECT_EQ(CountEvents("Screenshot saved"), savedBefore + (test.m_bSaved ? 1 : 0)) << test.m_uiLength;
		EXPECT_EQ(CountEvents("Screenshot could not be saved"), unsavedBefore + (test.m_bSaved ? 0 : 1))
			<< test.m_uiLength;
		if (test.m_bSaved)
		{
			std::vector<std::string> shots;
			ListFilesWithExtension(documents + "/My Games/Tavrok Key Test/screenshots", shots, "png");
			EXPECT_EQ(shots.size(), 1u) << test.m_uiLength;
		}
		else
		{
			// The log names the whole path; its start is enough to find it.
			EXPECT_NE(ReadLogText().find("Unable to save screenshot [" + documents + "/My Games/Tavrok Key Test/"),
			          std::string::npos);
		}
	}
}
