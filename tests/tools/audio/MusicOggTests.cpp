/*
 * Generates the music tracks, decodes them with vorbisfile and checks what can be measured:
 * length, level, fade-out, brightness and repeatability. The suite writes all manifest tracks
 * once, in parallel, into a shared scratch folder. The tests then read those files, and the
 * repeatability test adds a second set beside them. Tests without the fixture cover the track
 * list, unknown names and a path that cannot be written.
 */
#include <algorithm>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "platform/FileSystem.h"
#include "tests/tools/audio/AudioTestSupport.h"
#include "tools/assetgen/audio/AudioSynthesis.h"

namespace
{
struct DecodedTrack
{
	int m_iChannels = 0;
	long m_lRate = 0;
	double m_dSeconds = 0.0;
	std::vector<float> m_vecMono;   // channels averaged
};

// Decodes a whole file into one averaged channel. False means that the file did not open or that a
// read reported an error; in the second case the track holds what was decoded before it.
bool DecodeOgg(const std::string& strPath, DecodedTrack& track)
{
	OggVorbis_File file;
	if (ov_fopen(strPath.c_str(), &file) != 0)
		return false;
	const vorbis_info* pInfo = ov_info(&file, -1);
	track.m_iChannels = pInfo->channels;
	track.m_lRate = pInfo->rate;
	track.m_dSeconds = ov_time_total(&file, -1);
	int iSection = 0;
	bool bGood = true;
	for (;;)
	{
		float** ppChannels = nullptr;
		// Returns the number of frames decoded, 0 at the end of the file and a negative value on
		// an error. It may give fewer than 4096 frames, so the loop runs until 0. The channel
		// buffers belong to vorbisfile and hold only until the next read, so the samples are
		// copied out at once.
		const long lFrames = ov_read_float(&file, &ppChannels, 4096, &iSection);
		if (lFrames == 0)
			break;
		if (lFrames < 0)
		{
			bGood = false;
			break;
		}
		for (long i = 0; i < lFrames; ++i)
		{
			float fSum = 0.0f;
			for (int c = 0; c < track.m_iChannels; ++c)
				fSum += ppChannels[c][i];
			track.m_vecMono.push_back(fSum / static_cast<float>(track.m_iChannels));
		}
	}
	// Also closes the file, so both ways out of the loop must pass here.
	ov_clear(&file);
	return bGood;
}

// Root mean square level of a window. Samples beyond the end count as silence, because the sum is
// still divided by the full count; the lower limit of 1 avoids dividing by zero.
double Rms(const std::vector<float>& vecSamples, size_t uiFirst, size_t uiCount)
{
	double dSum = 0.0;
	for (size_t i = uiFirst; i < uiFirst + uiCount && i < vecSamples.size(); ++i)
		dSum += static_cast<double>(vecSamples[i]) * vecSamples[i];
	return std::sqrt(dSum / static_cast<double>(std::max<size_t>(1, uiCount)));
}

// Writes every manifest track in parallel, as the generator does, with the
// suffix added to each file name; true when all were written.
bool WriteAllTracks(const std::vector<std::string>& vecNames, const std::string& strFolder, const std::string& strSuffix)
{
	// One char per track, not vector<bool>, whose packed bits would make threads write to the same
	// byte.
	std::vector<char> vecWritten(vecNames.size(), 0);
	std::vector<std::thread> vecThreads;
	for (size_t i = 0; i < vecNames.size(); ++i)
		vecThreads.emplace_back([&, i] {
			vecWritten[i] = WriteMusicOgg(vecNames[i], strFolder + vecNames[i] + strSuffix) ? 1 : 0;
		});
	// The threads hold references to local variables and arguments, so all must finish before the
	// result is read and the function returns.
	for (std::thread& thread : vecThreads)
		thread.join();
	return std::find(vecWritten.begin(), vecWritten.end(), 0) == vecWritten.end();
}

// Encoding is the slow part, so the tracks are written once per suite.
class MusicOggFilesTest : public testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		s_strFolder = MakeScratchFolder("music");
		s_vecNames = ReadManifestSoundNames("ogg");
		s_bWritten = WriteAllTracks(s_vecNames, s_strFolder, ".ogg");
	}

	static void TearDownTestSuite() { RemoveScratchFolder(s_strFolder); }

	void SetUp() override
	{
		// A failed suite set-up is only remembered in the static members. Checking it before each
		// test stops the test body from running on missing files.
		ASSERT_FALSE(s_vecNames.empty());
		ASSERT_TRUE(s_bWritten);
	}

	static std::string s_strFolder;
	static std::vector<std::string> s_vecNames;
	static bool s_bWritten;
};

std::string MusicOggFilesTest::s_strFolder;
std::vector<std::string> MusicOggFilesTest::s_vecNames;
bool MusicOggFilesTest::s_bWritten = false;
}

TEST(MusicOggTest, ManifestListsFiveTracks)
{
	const std::vector<std::string> vecExpected = {"track01", "track02", "track03", "track04", "track05"};
	EXPECT_EQ(vecExpected, ReadManifestSoundNames("ogg"));
}

TEST_F(MusicOggFilesTest, EveryTrackDecodesToOneToThreeMinutesThatEndQuietly)
{
	for (size_t i = 0; i < s_vecNames.size(); ++i)
	{
		SCOPED_TRACE(s_vecNames[i]);
		DecodedTrack track;
		ASSERT_TRUE(DecodeOgg(s_strFolder + s_vecNames[i] + ".ogg", track));
		EXPECT_TRUE(track.m_iChannels == 1 || track.m_iChannels == 2);
		EXPECT_TRUE(track.m_lRate == 22050 || track.m_lRate == 44100) << track.m_lRate;
		EXPECT_GE(track.m_dSeconds, 60.0);
		EXPECT_LE(track.m_dSeconds, 180.0);
		const size_t uiRate = static_cast<size_t>(track.m_lRate);
		// Besides checking the length, this keeps the subtraction for the last second below from
		// wrapping around.
		ASSERT_GT(track.m_vecMono.size(), 60 * uiRate);
		// The length stated by the container must agree with the number of frames really decoded.
		EXPECT_NEAR(track.m_dSeconds, static_cast<double>(track.m_vecMono.size()) / uiRate, 0.01);

		// Takes the larger of the highest sample and the negated lowest one, so a strong negative
		// swing counts too.
		const float fPeak = std::max(*std::max_element(track.m_vecMono.begin(), track.m_vecMono.end()),
		                             -*std::min_element(track.m_vecMono.begin(), track.m_vecMono.end()));
		EXPECT_LT(fPeak, 0.99f);
		EXPECT_GT(Rms(track.m_vecMono, 0, track.m_vecMono.size()), 0.03);
		// The last second has faded out.
		EXPECT_LT(Rms(track.m_vecMono, track.m_vecMono.size() - uiRate, uiRate), 0.002);
		// Music is playing through the middle: no ten seconds are silent.
		for (size_t uiStart = 5 * uiRate; uiStart + 15 * uiRate < track.m_vecMono.size(); uiStart += 10 * uiRate)
			EXPECT_GT(Rms(track.m_vecMono, uiStart, 10 * uiRate), 0.01) << "at " << uiStart / uiRate << " s";
	}
}

TEST_F(MusicOggFilesTest, TracksAreByteIdenticalAcrossRuns)
{
	// The other suffix keeps the first set of files in place for the comparison.
	ASSERT_TRUE(WriteAllTracks(s_vecNames, s_strFolder, ".second.ogg"));
	for (size_t i = 0; i < s_vecNames.size(); ++i)
	{
		SCOPED_TRACE(s_vecNames[i]);
		std::string strFirst, strSecond;
		ASSERT_TRUE(ReadWholeFile(s_strFolder + s_vecNames[i] + ".ogg", strFirst));
		ASSERT_TRUE(ReadWholeFile(s_strFolder + s_vecNames[i] + ".second.ogg", strSecond));
		EXPECT_TRUE(strFirst == strSecond);
	}
}

TEST_F(MusicOggFilesTest, DayTracksAreBrighterThanNightTracks)
{
	// Rough brightness: the share of energy that survives a first difference
	// (a high-pass), higher for day tracks than for any night track.
	std::vector<double> vecBrightness;
	for (const std::string& strName : s_vecNames)
	{
		DecodedTrack track;
		ASSERT_TRUE(DecodeOgg(s_strFolder + strName + ".ogg", track));
		double dAll = 0.0, dHigh = 0.0;
		for (size_t i = 1; i < track.m_vecMono.size(); ++i)
		{
			dAll += static_cast<double>(track.m_vecMono[i]) * track.m_vecMono[i];
			// Slow waves change little from one sample to the next, fast ones a lot. A constant
			// 0.5 gives a share of 0, while a signal jumping between 0.5 and -0.5 gives 1 / 0.25 =
			// 4.
			const double dDifference = track.m_vecMono[i] - track.m_vecMono[i - 1];
			dHigh += dDifference * dDifference;
		}
		vecBrightness.push_back(dHigh / dAll);
	}
	// The positions below rely on the manifest order: the first three tracks are the day tracks
	// and the last two the night tracks.
	ASSERT_EQ(5u, vecBrightness.size());
	const double dDimmestDay = std::min({vecBrightness[0], vecBrightness[1], vecBrightness[2]});
	const double dBrightestNight = std::max(vecBrightness[3], vecBrightness[4]);
	EXPECT_GT(dDimmestDay, dBrightestNight);
}

TEST(MusicOggTest, UnknownTracksWriteNothing)
{
	const std::string strFolder = MakeScratchFolder("music-unknown");
	// Names must match exactly: empty, out of range, wrong case, a sound effect, and a path
	// instead of a bare name are all refused.
	for (const char* pszName : {"", "track00", "track06", "TRACK01", "ui_click", "sfx/track01.ogg"})
	{
		SCOPED_TRACE(pszName);
		const std::string strPath = strFolder + "unknown.ogg";
		EXPECT_FALSE(WriteMusicOgg(pszName, strPath));
		// All rounds share this path, so the name must be refused before the output file is
		// created.
		EXPECT_FALSE(FileExists(strPath));
	}
	RemoveScratchFolder(strFolder);
}

TEST(MusicOggTest, UnwritablePathIsReportedAsFailure)
{
	// The track name is valid here, so the failure can only come from the output folder that does
	// not exist.
	EXPECT_FALSE(WriteMusicOgg("track01", "/nonexistent-tavrok-folder/track01.ogg"));
}
