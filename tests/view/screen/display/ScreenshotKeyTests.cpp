#include <gtest/gtest.h>

#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/view/screen/display/ViewDisplayTest.h"
#include "view/input/KeyCodes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The screen's keys with a documents folder the test points where it needs,
// and the lines they add to the event log counted.
class ScreenshotKeyTest : public ViewDisplayTest
{
protected:
	size_t CountEvents(const std::string& text)
	{
		const auto& events = m_View.GetEventLog().GetEvents();
		return static_cast<size_t>(std::count_if(events.begin(), events.end(),
		                                         [&](const auto& spEvent) { return spEvent->m_strText == text; }));
	}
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
		const std::string documents = UseLongDocumentsFolder(m_strDocuments, test.m_uiLength);
		const size_t savedBefore = CountEvents("Screenshot saved");
		const size_t unsavedBefore = CountEvents("Screenshot could not be saved");
		m_View.HandleKeyDown(GameKeys::kF5, false);
		EXPECT_EQ(CountEvents("Screenshot saved"), savedBefore + (test.m_bSaved ? 1 : 0)) << test.m_uiLength;
		EXPECT_EQ(CountEvents("Screenshot could not be saved"), unsavedBefore + (test.m_bSaved ? 0 : 1))
			<< test.m_uiLength;
		if (test.m_bSaved)
		{
			std::vector<std::string> shots;
			ListFilesWithExtension(documents + "/My Games/" + m_config.m_strGameName + "/screenshots", shots, "png");
			EXPECT_EQ(shots.size(), 1u) << test.m_uiLength;
		}
		else
		{
			// The log names the whole path; its start is enough to find it.
			EXPECT_NE(ReadLogText().find("Unable to save screenshot [" + documents + "/My Games/" +
			                                   m_config.m_strGameName + "/"),
			          std::string::npos);
		}
	}
}
