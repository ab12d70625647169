/*
 * Writes sounds with the synthesis code and opens them again through Allegro, to show that the
 * library accepts the generated formats. The fixture starts Allegro and the audio system and makes
 * a scratch folder for each test. Samples are taken from the manifest's wav entries, loaded whole
 * and checked for channel layout, depth, rate and length. One music track is opened as a stream
 * and checked for rate and duration.
 */
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>

#include <gtest/gtest.h>

#include "tests/tools/audio/AudioTestSupport.h"
#include "tools/assetgen/audio/AudioSynthesis.h"

namespace
{
class AllegroLoadTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(al_init());
		// Machines without a sound card may refuse the audio system, and
		// Allegro cannot load samples or streams without it (it crashes
		// rather than failing), so the checks are skipped there.
		m_bAudioInstalled = al_install_audio();
		// Skipping here leaves out the test body, but gtest still calls TearDown. It therefore
		// checks the folder name and the flag before undoing either step.
		if (!m_bAudioInstalled)
			GTEST_SKIP() << "the audio system could not be installed on this machine";
		ASSERT_TRUE(al_init_acodec_addon());
		m_strFolder = MakeScratchFolder("allegro-audio");
	}

	void TearDown() override
	{
		if (!m_strFolder.empty())
			RemoveScratchFolder(m_strFolder);
		if (m_bAudioInstalled)
			al_uninstall_audio();
	}

	bool m_bAudioInstalled = false;
	std::string m_strFolder;
};
}

TEST_F(AllegroLoadTest, EveryManifestSampleLoadsAsAMonoSixteenBitSample)
{
	const std::vector<std::string> vecNames = ReadManifestSoundNames("wav");
	ASSERT_FALSE(vecNames.empty());
	for (const std::string& strName : vecNames)
	{
		SCOPED_TRACE(strName);
		// The scratch folder name already ends in a slash.
		const std::string strPath = m_strFolder + strName + ".wav";
		ASSERT_TRUE(WriteSampleWav(strName, strPath));
		ALLEGRO_SAMPLE* pSample = al_load_sample(strPath.c_str());
		ASSERT_NE(nullptr, pSample);
		EXPECT_EQ(ALLEGRO_CHANNEL_CONF_1, al_get_sample_channels(pSample));
		EXPECT_EQ(ALLEGRO_AUDIO_DEPTH_INT16, al_get_sample_depth(pSample));
		EXPECT_EQ(44100u, al_get_sample_frequency(pSample));
		// 44100 / 20 is 2205 sample frames, so a sample must last longer than 50 milliseconds.
		EXPECT_GT(al_get_sample_length(pSample), 44100u / 20);
		al_destroy_sample(pSample);
	}
}

TEST_F(AllegroLoadTest, GeneratedTrackOpensAsAStream)
{
	const std::string strPath = m_strFolder + "track05.ogg";
	ASSERT_TRUE(WriteMusicOgg("track05", strPath));
	// The engine opens music with 16 buffers of 64 samples.
	ALLEGRO_AUDIO_STREAM* pStream = al_load_audio_stream(strPath.c_str(), 16, 64);
	ASSERT_NE(nullptr, pStream);
	const double dSeconds = al_get_audio_stream_length_secs(pStream);
	EXPECT_GE(dSeconds, 60.0);
	EXPECT_LE(dSeconds, 180.0);
	EXPECT_EQ(44100u, al_get_audio_stream_frequency(pStream));
	al_destroy_audio_stream(pStream);
}
