/*
 * Checks that the engine turns down a display larger than the driver's bitmap limit and still
 * accepts one exactly at it. The limit is probed at run time, so the sizes follow the machine's
 * driver. A refusal is an outcome of its own: Initialise fails and the refusal flag is set, but no
 * fatal error is raised and the receiver hears nothing.
 */
#include "tests/engine/DisplayDriverProbe.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

namespace
{
class DisplaySizeRefusalTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		EngineDisplayTest::SetUp();
		// A skip inside the base SetUp returns only from that function, so it has to be asked
		// about here before probing.
		if (IsSkipped())
			return;
		m_iLargestBitmap = ReadLargestBitmapSize();
		if (m_iLargestBitmap <= 0)
			GTEST_SKIP() << "the driver names no largest bitmap size";
	}

	int m_iLargestBitmap = 0;
};
}

// A size one past the driver's limit on either side, and the window that
// crashed the X library at its first flip.
TEST_F(DisplaySizeRefusalTest, SizesAboveTheLargestBitmapAreRefusedBeforeAnythingIsDrawn)
{
	// With a limit of 16384, for example, this gives 16385, tried once as the width and once as
	// the height.
	const uint32_t pastLimit = static_cast<uint32_t>(m_iLargestBitmap) + 1;
	const std::vector<ScriptedReceiver::Size> sizes = {{pastLimit, 240}, {320, pastLimit}, {65535, 65535}};
	for (const ScriptedReceiver::Size& size : sizes)
	{
		const std::string name = std::to_string(size.m_uiWidth) + "x" + std::to_string(size.m_uiHeight);
		// A fresh engine for each size keeps the refusal flag of one round from satisfying the
		// next.
		CKelvraEngine engine;
		m_config.m_uiWidth = size.m_uiWidth;
		m_config.m_uiHeight = size.m_uiHeight;
		EXPECT_FALSE(engine.Initialise(m_config)) << name;
		EXPECT_TRUE(engine.HasRefusedDisplaySize()) << name;
		EXPECT_EQ(engine.GetDisplay(), nullptr) << name;
		EXPECT_EQ(engine.GetFramesPerSecond(), 0u) << name;
		EXPECT_FALSE(engine.HasFatalErrorBeenRaised()) << name;
		EXPECT_FALSE(engine.Run()) << name;
		EXPECT_NE(ReadLogText().find("The supplied resolution (" + name +
		                             ") is larger than the graphics driver's largest bitmap size (" +
		                             std::to_string(m_iLargestBitmap) + ")."),
		          std::string::npos)
		    << name;
	}
	// Looked at after the loop, so it covers all the sizes at once.
	EXPECT_TRUE(m_receiver.m_vecInitialised.empty());
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 0u);
}

TEST_F(DisplaySizeRefusalTest, TheLargestBitmapItselfStillStarts)
{
	// Narrow, so that the window at the limit costs little memory.
	m_config.m_uiWidth = static_cast<uint32_t>(m_iLargestBitmap);
	m_config.m_uiHeight = 16;
	EXPECT_TRUE(StartEngine());
	EXPECT_FALSE(m_engine.HasRefusedDisplaySize());
	ASSERT_EQ(m_receiver.m_vecInitialised.size(), 1u);
	EXPECT_EQ(m_receiver.m_vecInitialised[0].m_uiWidth, static_cast<uint32_t>(m_iLargestBitmap));
}
