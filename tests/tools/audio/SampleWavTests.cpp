/*
 * Checks the sound files that WriteSampleWav produces, by writing them to a scratch folder and
 * reading the bytes back. Most tests take their names from the wav section of the manifest, so a
 * new sound there is covered without a change here. ParseWav turns the bytes into format fields
 * and samples, on which the format, length and loudness checks work, while the tests for
 * repeatability and distinctness compare raw bytes. Each test gets its own folder, made before it
 * and removed after it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "tests/tools/audio/AudioTestSupport.h"
#include "tools/assetgen/audio/AudioSynthesis.h"

namespace
{
class SampleWavTest : public testing::Test
{
protected:
	void SetUp() override { m_strFolder = MakeScratchFolder("samples"); }
	void TearDown() override { RemoveScratchFolder(m_strFolder); }

	// File names are appended to this directly, so it has to end with a separator.
	std::string m_strFolder;
};

// Loudest 50 ms of the sound, as RMS on a 0..1 scale.
double LoudestWindowRms(const WavContents& wav)
{
	// 22050 Hz gives 1102 samples and 44100 Hz gives 2205. The rate must be at least 20, or the
	// window is empty.
	const size_t uiWindow = wav.m_uiSampleRate / 20;
	double dSum = 0.0, dLoudest = 0.0;
	for (size_t i = 0; i < wav.m_vecSamples.size(); ++i)
	{
		const double dValue = wav.m_vecSamples[i] / 32768.0;
		dSum += dValue * dValue;
		// The sum slides along: with a window of 1102, step 1102 adds its own sample and drops
		// sample 0, so one pass is enough.
		if (i >= uiWindow)
		{
			const double dOld = wav.m_vecSamples[i - uiWindow] / 32768.0;
			dSum -= dOld * dOld;
		}
		// The divisor is the full window even while it is still filling, so a loud first sample is
		// not overrated. A sound shorter than the window is divided by its own length.
		dLoudest = std::max(dLoudest, dSum / static_cast<double>(std::min(uiWindow, wav.m_vecSamples.size())));
	}
	return std::sqrt(dLoudest);
}
}

TEST_F(SampleWavTest, ManifestListsTheGamesThirtySixSamples)
{
	const std::vector<std::string> vecNames = ReadManifestSoundNames("wav");
	EXPECT_EQ(36u, vecNames.size());
	for (const char* pszName : {"ui_click", "ui_negative", "env_explosion", "entity_death_human_heavy",
	                            "weapon_alien_lancer_sniperrifle", "weapon_human_blaster_sniperrifle"})
		EXPECT_NE(vecNames.end(), std::find(vecNames.begin(), vecNames.end(), pszName)) << pszName;
}

TEST_F(SampleWavTest, EveryManifestSampleIsAShortCleanMonoPcmWav)
{
	const std::vector<std::string> vecNames = ReadManifestSoundNames("wav");
	ASSERT_FALSE(vecNames.empty());
	for (const std::string& strName : vecNames)
	{
		SCOPED_TRACE(strName);
		const std::string strPath = m_strFolder + strName + ".wav";
		ASSERT_TRUE(WriteSampleWav(strName, strPath));
		std::string strBytes;
		ASSERT_TRUE(ReadWholeFile(strPath, strBytes));
		WavContents wav;
		ASSERT_TRUE(ParseWav(strBytes, wav));
		EXPECT_EQ(1, wav.m_uiFormat);
		EXPECT_EQ(1, wav.m_uiChannels);
		EXPECT_EQ(16, wav.m_uiBitsPerSample);
		EXPECT_TRUE(wav.m_uiSampleRate == 22050 || wav.m_uiSampleRate == 44100) << wav.m_uiSampleRate;
		// The check above lets the test go on, so a zero rate has to end it here, before it serves
		// as a divisor.
		ASSERT_GT(wav.m_uiSampleRate, 0u);

		const double dSeconds = static_cast<double>(wav.m_vecSamples.size()) / wav.m_uiSampleRate;
		EXPECT_GE(dSeconds, 0.05);
		EXPECT_LE(dSeconds, 1.5);
		// front() and back() below are undefined on an empty vector.
		ASSERT_FALSE(wav.m_vecSamples.empty());

		int iPeak = 0;
		// Worked out in int, because the magnitude of -32768 does not fit in int16_t.
		for (int16_t iSample : wav.m_vecSamples)
			iPeak = std::max(iPeak, std::abs(static_cast<int>(iSample)));
		EXPECT_LT(iPeak, 32000) << "clipped";
		EXPECT_GT(iPeak, 6000) << "far too quiet";

		// No click when playback starts or stops.
		EXPECT_LT(std::abs(static_cast<int>(wav.m_vecSamples.front())), 64);
		EXPECT_LT(std::abs(static_cast<int>(wav.m_vecSamples.back())), 64);

		// Levelled alike: the loudest moment of each sound lies in one band.
		const double dLoudness = LoudestWindowRms(wav);
		// The limits are a factor of 2.5 apart, which is about 8 dB between the quietest and the
		// loudest sound allowed.
		EXPECT_GT(dLoudness, 0.12);
		EXPECT_LT(dLoudness, 0.3);
	}
}

TEST_F(SampleWavTest, UnknownNamesWriteNothing)
{
	for (const char* pszName : {"", "ui_clicks", "UI_CLICK", "track01", "sfx/ui_click.wav", "weapon_alien_unarmed"})
	{
		SCOPED_TRACE(pszName);
		// All names share one path, so a file left by any of them fails the check.
		const std::string strPath = m_strFolder + "unknown.wav";
		EXPECT_FALSE(WriteSampleWav(pszName, strPath));
		EXPECT_FALSE(FileExists(strPath));
	}
}

TEST_F(SampleWavTest, UnwritablePathIsReportedAsFailure)
{
	// The name is a valid one, so only the folder that was never created can make the write fail.
	EXPECT_FALSE(WriteSampleWav("ui_click", m_strFolder + "missing-folder/ui_click.wav"));
}

TEST_F(SampleWavTest, SamplesAreByteIdenticalAcrossRunsAndThreads)
{
	const std::vector<std::string> vecNames = ReadManifestSoundNames("wav");
	ASSERT_FALSE(vecNames.empty());
	for (const std::string& strName : vecNames)
		ASSERT_TRUE(WriteSampleWav(strName, m_strFolder + strName + ".first.wav")) << strName;

	// The generator writes samples from several threads at once.
	std::vector<std::thread> vecThreads;
	// One char per result, not vector<bool>, whose packed bits would make threads writing
	// neighbouring results race.
	std::vector<char> vecResults(vecNames.size(), 0);
	for (size_t uiThread = 0; uiThread < 4; ++uiThread)
		vecThreads.emplace_back([&, uiThread] {
			// Thread 1 takes names 1, 5, 9 and so on, so no two threads share a result slot or, as
			// long as names are unique, a file.
			for (size_t i = uiThread; i < vecNames.size(); i += 4)
				vecResults[i] = WriteSampleWav(vecNames[i], m_strFolder + vecNames[i] + ".second.wav") ? 1 : 0;
		});
	// The threads use local variables by reference, so they must end before the results are read
	// or the test returns.
	for (std::thread& thread : vecThreads)
		thread.join();

	for (size_t i = 0; i < vecNames.size(); ++i)
	{
		SCOPED_TRACE(vecNames[i]);
		EXPECT_EQ(1, vecResults[i]);
		std::string strFirst, strSecond;
		ASSERT_TRUE(ReadWholeFile(m_strFolder + vecNames[i] + ".first.wav", strFirst));
		ASSERT_TRUE(ReadWholeFile(m_strFolder + vecNames[i] + ".second.wav", strSecond));
		EXPECT_TRUE(strFirst == strSecond);
	}
}

TEST_F(SampleWavTest, SoundsOfOneFamilyDifferFromEachOther)
{
	// Each weapon and each unit kind has its own sound, not a shared one.
	const std::vector<std::string> vecNames = ReadManifestSoundNames("wav");
	std::vector<std::string> vecContents;
	for (const std::string& strName : vecNames)
	{
		const std::string strPath = m_strFolder + strName + ".wav";
		ASSERT_TRUE(WriteSampleWav(strName, strPath));
		std::string strBytes;
		ASSERT_TRUE(ReadWholeFile(strPath, strBytes));
		// One entry is added per name in manifest order, so index i means the same sound in both
		// vectors.
		for (size_t i = 0; i < vecContents.size(); ++i)
			EXPECT_FALSE(vecContents[i] == strBytes) << strName << " repeats " << vecNames[i];
		vecContents.push_back(strBytes);
	}
}
