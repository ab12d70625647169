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
		// Machines without a sound card refuse the audio system; loading
		// files may still work without it.
		m_bAudioInstalled = al_install_audio();
		ASSERT_TRUE(al_init_acodec_addon());
		m_strFolder = MakeScratchFolder("allegro-audio");
	}

	void TearDown() override
	{
		RemoveScratchFolder(m_strFolder);
		if (m_bAudioInstalled)
			al_uninstall_audio();
	}

	bool m_bAudioInstalled = false;
	std::string m_strFolder;
};
}

TEST_F(AllegroLoadTest, GeneratedSamplesLoadAsMonoSixteenBitSamples)
{
	for (const char* pszName : {"ui_click", "env_explosion", "entity_death_human_soldier", "weapon_alien_lancer_rifle"})
	{
		SCOPED_TRACE(pszName);
		const std::string strPath = m_strFolder + pszName + ".wav";
		ASSERT_TRUE(WriteSampleWav(pszName, strPath));
		ALLEGRO_SAMPLE* pSample = al_load_sample(strPath.c_str());
		if (pSample == nullptr && !m_bAudioInstalled)
			GTEST_SKIP() << "Allegro loads no samples without an audio device on this machine";
		ASSERT_NE(nullptr, pSample);
		EXPECT_EQ(ALLEGRO_CHANNEL_CONF_1, al_get_sample_channels(pSample));
		EXPECT_EQ(ALLEGRO_AUDIO_DEPTH_INT16, al_get_sample_depth(pSample));
		EXPECT_EQ(44100u, al_get_sample_frequency(pSample));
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
	if (pStream == nullptr && !m_bAudioInstalled)
		GTEST_SKIP() << "Allegro opens no streams without an audio device on this machine";
	ASSERT_NE(nullptr, pStream);
	const double dSeconds = al_get_audio_stream_length_secs(pStream);
	EXPECT_GE(dSeconds, 60.0);
	EXPECT_LE(dSeconds, 180.0);
	EXPECT_EQ(44100u, al_get_audio_stream_frequency(pStream));
	al_destroy_audio_stream(pStream);
}
