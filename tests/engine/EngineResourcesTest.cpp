/*
 * Loads images, sounds, tracks and fonts into a running engine and checks the handles it gives out
 * and how lookups behave. Each kind has its own table numbered from 1, and a load that returns 0
 * was refused. Loaded images, running animation copies and registered animations are all looked up
 * through GetBitmap: images end at 9999 and running copies start at 10000. A lookup that finds
 * nothing gives null and raises the fatal error path, which acts once per run.
 */
#include "tests/engine/EngineFixture.h"

#include <cctype>

namespace
{
class EngineResourcesTest : public EngineDisplayTest
{
protected:
	void SetUp() override
	{
		EngineDisplayTest::SetUp();
		if (IsSkipped())
			return;
		m_strFolder = MakeTemporaryFolder("resources");
		ASSERT_TRUE(StartEngine());
	}

	std::string Image(const std::string& name, ColourRGB colour = {200, 10, 10})
	{
		return WriteTestImage(m_strFolder, name, 8, 4, colour);
	}

	std::string m_strFolder;
};
}

TEST_F(EngineResourcesTest, EachKindIsNumberedFromOneInItsOwnTable)
{
	EXPECT_EQ(m_engine.LoadResource(WriteTestSample(m_strFolder, "a.wav")), 1u);
	EXPECT_EQ(m_engine.LoadResource(WriteTestSample(m_strFolder, "b.wav")), 2u);
	EXPECT_EQ(m_engine.LoadResource(Image("a.png")), 1u);
	EXPECT_EQ(m_engine.LoadResource(Image("b.png")), 2u);
	EXPECT_EQ(m_engine.LoadResource(Image("c.png")), 3u);
	EXPECT_EQ(m_engine.LoadResource(m_strFolder + "/missing.ogg"), 1u) << "a track is looked at only when played";
	EXPECT_EQ(m_engine.LoadFont(kFontPath, 12), 1u);
	EXPECT_NE(m_engine.GetBitmap(3), nullptr);
	EXPECT_NE(m_engine.GetSample(2), nullptr);
	ASSERT_NE(m_engine.GetMusicInfo(1), nullptr);
	// Nothing has been opened for the track yet, which is why the missing file above raised no
	// error.
	EXPECT_EQ(m_engine.GetMusicInfo(1)->m_pStream, nullptr);
	EXPECT_NE(m_engine.GetFont(1), nullptr);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineResourcesTest, ImageTableStopsBelowTheRunningCopyHandles)
{
	const std::string path = WriteTestImage(m_strFolder, "dot.png", 1, 1, {1, 2, 3});
	uint32_t last = 0;
	// Loading one file again and again takes a new handle each time, so a single 1 by 1 image
	// fills the table.
	for (uint32_t i = 0; i < 9999; ++i)
		last = m_engine.LoadResource(path);
	ASSERT_EQ(last, 9999u);
	ASSERT_FALSE(m_engine.HasFatalErrorBeenRaised());
	// Handle 10000 belongs to the first running copy, so the table must refuse its ten thousandth
	// image.
	EXPECT_EQ(m_engine.LoadResource(path), 0u);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
	const std::string log = ReadLogText();
	EXPECT_NE(log.find("LoadResource failed because the image table already holds 9999 images"), std::string::npos);
	EXPECT_NE(log.find("Kelvra has encountered an error [Unable to load [" + path + "] !] and will close."),
	          std::string::npos);
}

TEST_F(EngineResourcesTest, ShortPathGivesZeroQuietly)
{
	// A bare extension has no file name before it. It gives 0 without raising an error, unlike the
	// paths in EngineBadResourceTest.
	EXPECT_EQ(m_engine.LoadResource(".png"), 0u);
	EXPECT_EQ(m_engine.LoadFont(".ttf", 10), 0u);
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

struct BadPathCase
{
	const char* m_szName;
};

class EngineBadResourceTest : public EngineResourcesTest, public ::testing::WithParamInterface<BadPathCase>
{
};

TEST_P(EngineBadResourceTest, FailureRaisesTheFatalErrorPathOnce)
{
	const std::string path = m_strFolder + "/" + GetParam().m_szName;
	// Here the file does exist, so the load fails because of the capital extension and not because
	// the file is missing.
	if (std::string(GetParam().m_szName) == "upper.PNG")
		Image("upper.PNG");
	EXPECT_EQ(m_engine.LoadResource(path), 0u);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	EXPECT_NE(ReadLogText().find("Kelvra has encountered an error [Unable to load [" + path + "] !] and will close."),
	          std::string::npos);
	// A second failure in the same run does nothing more.
	EXPECT_EQ(m_engine.LoadResource(m_strFolder + "/another.bmp"), 0u);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
	EXPECT_EQ(ReadLogText().find("another.bmp"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Paths, EngineBadResourceTest,
                         ::testing::Values(BadPathCase {"upper.PNG"}, BadPathCase {"missing.png"},
                                           BadPathCase {"missing.wav"}, BadPathCase {"picture.bmp"}),
                         [](const ::testing::TestParamInfo<BadPathCase>& info) {
	                         // Test names may hold only letters, digits and underscores, so
	                         // upper.PNG becomes upper_PNG. The cast keeps isalnum from getting a
	                         // negative value.
	                         std::string name;
	                         for (const char* c = info.param.m_szName; *c; ++c)
		                         name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
	                         return name;
                         });

TEST_F(EngineResourcesTest, MaskColourBecomesTransparent)
{
	// The single pixel at (2, 1) carries the mask colour 0, 255, 254 and loads with alpha 0, while
	// (0, 0) keeps alpha 255.
	const uint32_t handle =
	    m_engine.LoadResource(WriteTestImage(m_strFolder, "mask.png", 4, 4, {1, 2, 3}, 2, 1, {0, 255, 254}));
	ASSERT_EQ(handle, 1u);
	unsigned char r = 0, g = 0, b = 0, a = 0;
	al_unmap_rgba(al_get_pixel(m_engine.GetBitmap(handle), 2, 1), &r, &g, &b, &a);
	EXPECT_EQ(a, 0);
	al_unmap_rgba(al_get_pixel(m_engine.GetBitmap(handle), 0, 0), &r, &g, &b, &a);
	EXPECT_EQ(a, 255);
	const ColourRGB colour = m_engine.GetPixelColour(handle, 0, 0);
	EXPECT_EQ(colour, (ColourRGB {1, 2, 3}));
}

class EngineImageLookupTest : public EngineResourcesTest, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(EngineImageLookupTest, HandleOutsideTheTableIsLoggedWithTheTableSize)
{
	m_engine.LoadResource(Image("a.png"));
	m_engine.LoadResource(Image("b.png"));
	EXPECT_EQ(m_engine.GetBitmap(GetParam()), nullptr);
	EXPECT_NE(ReadLogText().find("Unable to lookup image resource handle, requested ID [" + std::to_string(GetParam()) +
	                             "] does not appear to exist in the graphic resources collection which has [2] "
	                             "elements."),
	          std::string::npos);
	EXPECT_NE(ReadLogText().find("[Requested invalid graphics resource]"), std::string::npos);
	EXPECT_EQ(m_receiver.m_uiFatalErrors, 1u);
}

// With two images loaded, 0 and 3 lie just outside the valid range 1 to 2. 20000 and 65534 lie
// above the first running copy's handle but are still reported as missing images.
INSTANTIATE_TEST_SUITE_P(Handles, EngineImageLookupTest, ::testing::Values(0u, 3u, 20000u, 65534u));

TEST_F(EngineResourcesTest, RegisteredAnimationShowsItsFrameAndAdvancesOnceWhenDrawn)
{
	const uint32_t red = m_engine.LoadResource(Image("red.png", {255, 0, 0}));
	const uint32_t blue = m_engine.LoadResource(Image("blue.png", {0, 0, 255}));
	const AnimationRegistration animation = m_engine.CreateAnimation(true);
	animation.m_pAnimation->m_vecFrames = {red, blue};
	animation.m_pAnimation->m_uiTicksPerFrame = 1;

	// GetBitmap counts as drawing the animation. Three lookups before one AdvanceAnimations still
	// move it by one frame, and the second advance, with no lookup in between, leaves it on blue.
	EXPECT_EQ(m_engine.GetBitmap(animation.m_uiHandle), m_engine.GetBitmap(red));
	m_engine.GetBitmap(animation.m_uiHandle);
	m_engine.GetBitmap(animation.m_uiHandle);
	m_engine.AdvanceAnimations();
	EXPECT_EQ(animation.m_pAnimation->m_uiCurrentFrame, 1u);
	m_engine.AdvanceAnimations(); // not drawn since
	EXPECT_EQ(m_engine.GetBitmap(animation.m_uiHandle), m_engine.GetBitmap(blue));
	EXPECT_EQ(m_engine.GetPixelColour(animation.m_uiHandle, 0, 0), (ColourRGB {0, 0, 255}));
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineResourcesTest, UnknownRegisteredHandleIsAMissingImage)
{
	EXPECT_EQ(m_engine.GetBitmap(0xFFFFFFF0u), nullptr);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineResourcesTest, AnimationWithoutFramesIsAMissingImage)
{
	// m_vecFrames is left empty, so the handle is known but there is no image to show.
	const AnimationRegistration animation = m_engine.CreateAnimation(false);
	EXPECT_EQ(m_engine.GetBitmap(animation.m_uiHandle), nullptr);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
}

namespace
{
class CountingObserver : public IKelvraAnimationObserver
{
public:
	// Keeping the handles shows both how often the callback came and for which animation.
	void AnimationComplete(uint32_t animationHandle) override { m_vecHandles.push_back(animationHandle); }
	std::vector<uint32_t> m_vecHandles;
};
}

TEST_F(EngineResourcesTest, RunningCopyIsDrawnUntilItFinishes)
{
	const uint32_t red = m_engine.LoadResource(Image("red.png", {255, 0, 0}));
	const uint32_t blue = m_engine.LoadResource(Image("blue.png", {0, 0, 255}));
	const AnimationRegistration animation = m_engine.CreateAnimation(false);
	animation.m_pAnimation->m_vecFrames = {red, blue};
	animation.m_pAnimation->m_uiTicksPerFrame = 1;

	// The engine is given a pointer to the observer, which therefore has to outlive the copy.
	CountingObserver observer;
	const uint32_t copy = m_engine.StartTransientAnimation(animation.m_uiHandle, &observer);
	ASSERT_EQ(copy, 10000u);
	EXPECT_EQ(m_engine.GetBitmap(copy), m_engine.GetBitmap(red));
	m_engine.AdvanceAnimations();
	EXPECT_EQ(m_engine.GetBitmap(copy), m_engine.GetBitmap(blue));
	m_engine.AdvanceAnimations();
	// Two frames of one tick each: the first advance shows blue, the second ends the copy. The
	// observer gets the copy's handle, 10000, and not the registered one.
	EXPECT_EQ(observer.m_vecHandles, (std::vector<uint32_t> {copy}));
	// This has to come before the next lookup, which raises the error on purpose.
	EXPECT_FALSE(m_engine.HasFatalErrorBeenRaised());

	EXPECT_EQ(m_engine.GetBitmap(copy), nullptr);
	EXPECT_NE(ReadLogText().find("Unable to lookup transient animation handle, requested animation ID [10000] does "
	                             "not appear to exist in the transient animations collection."),
	          std::string::npos);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
}

TEST_F(EngineResourcesTest, InvalidSoundHandleRaisesTheFatalErrorPath)
{
	EXPECT_EQ(m_engine.GetSample(1), nullptr);
	EXPECT_NE(ReadLogText().find("[Requested invalid sound resource]"), std::string::npos);
}

TEST_F(EngineResourcesTest, InvalidMusicHandleRaisesTheFatalErrorPath)
{
	EXPECT_EQ(m_engine.GetMusicInfo(0), nullptr);
	// Tracks share the message for sounds.
	EXPECT_NE(ReadLogText().find("[Requested invalid sound resource]"), std::string::npos);
}

TEST_F(EngineResourcesTest, InvalidFontHandleRaisesTheFatalErrorPath)
{
	EXPECT_EQ(m_engine.GetFont(1), nullptr);
	EXPECT_NE(ReadLogText().find("[Requested invalid font resource]"), std::string::npos);
}

TEST_F(EngineResourcesTest, FontThatFailsStillTakesAHandle)
{
	// A font that fails keeps its place in the table, so the next one gets 2 and handle 1 looks up
	// as null. A failed image or sound gives 0 instead.
	EXPECT_EQ(m_engine.LoadFont(m_strFolder + "/missing.ttf", 12), 1u);
	EXPECT_EQ(m_engine.LoadFont(kFontPath, 12), 2u);
	EXPECT_NE(ReadLogText().find("[Unable to load font [" + m_strFolder + "/missing.ttf] !]"), std::string::npos);
	EXPECT_EQ(m_engine.GetFont(1), nullptr);
	EXPECT_NE(m_engine.GetFont(2), nullptr);
}

TEST_F(EngineResourcesTest, FontOfAnotherKindIsRefused)
{
	EXPECT_EQ(m_engine.LoadFont(m_strFolder + "/font.otf", 12), 0u);
	EXPECT_TRUE(m_engine.HasFatalErrorBeenRaised());
	// The refused file took no place, so this font still gets handle 1, and loading goes on
	// working after the fatal error.
	EXPECT_EQ(m_engine.LoadFont(kFontPath, 12), 1u);
}
