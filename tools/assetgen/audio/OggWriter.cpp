/*
 * Turns two equal-length float channels into a complete Ogg Vorbis stream held in a string and, on
 * request, puts that string on disk. Start emits the header packets, Write feeds blocks of samples
 * to the analysis stage, and Drain moves finished blocks through rate control into packets and
 * then pages, which are appended to the output. The calls have to run in that order, with one last
 * zero-frame Write to close the stream. A failing encoder step yields an empty string, which the
 * file writer takes as its failure signal.
 */
#include "tools/assetgen/audio/OggWriter.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

#include "platform/FileSystem.h"

namespace
{
constexpr int kStreamSerial = 0x54617672;
constexpr size_t kBlockFrames = 4096;

// The bytes are copied at once because a page points into libogg's own buffers, which later calls
// on the stream may overwrite.
void AppendPage(std::string& strOut, const ogg_page& page)
{
	strOut.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
	strOut.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the encoder state for one file and releases it in every case.
class COggVorbisEncoder
{
public:
	COggVorbisEncoder()
	{
		vorbis_info_init(&m_info);
	}

	~COggVorbisEncoder()
	{
		// Clean-up runs in the reverse order of set-up, since the block refers to the dsp state
		// and that to the info. The flags skip whatever Start did not reach; the info needs none
		// because the constructor initialises it.
		if (m_bStreamReady)
			ogg_stream_clear(&m_stream);
		if (m_bBlockReady)
			vorbis_block_clear(&m_block);
		if (m_bDspReady)
			vorbis_dsp_clear(&m_dsp);
		if (m_bCommentReady)
			vorbis_comment_clear(&m_comment);
		vorbis_info_clear(&m_info);
	}

	// A copy would hold the same library pointers and release them a second time.
	COggVorbisEncoder(const COggVorbisEncoder&) = delete;
	COggVorbisEncoder& operator=(const COggVorbisEncoder&) = delete;

	bool Start(uint32_t uiSampleRate, float fQuality, std::string& strOut)
	{
		if (vorbis_encode_init_vbr(&m_info, 2, static_cast<long>(uiSampleRate), fQuality) != 0)
			return false;
		vorbis_comment_init(&m_comment);
		m_bCommentReady = true;
		vorbis_comment_add_tag(&m_comment, "ENCODER", "tavrok assetgen");
		if (vorbis_analysis_init(&m_dsp, &m_info) != 0)
			return false;
		m_bDspReady = true;
		if (vorbis_block_init(&m_dsp, &m_block) != 0)
			return false;
		m_bBlockReady = true;
		if (ogg_stream_init(&m_stream, kStreamSerial) != 0)
			return false;
		m_bStreamReady = true;

		ogg_packet header, comments, codebooks;
		if (vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks) != 0)
			return false;
		ogg_stream_packetin(&m_stream, &header);
		ogg_stream_packetin(&m_stream, &comments);
		ogg_stream_packetin(&m_stream, &codebooks);
		// The audio data starts on a fresh page, as decoders expect.
		ogg_page page;
		while (ogg_stream_flush(&m_stream, &page) != 0)
			AppendPage(strOut, page);
		return true;
	}

	bool Write(const float* pLeft, const float* pRight, size_t uiFrames, std::string& strOut)
	{
		if (uiFrames > 0)
		{
			float** ppBuffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(uiFrames));
			std::copy(pLeft, pLeft + uiFrames, ppBuffer[0]);
			std::copy(pRight, pRight + uiFrames, ppBuffer[1]);
		}
		// Zero frames mark the end of the stream.
		if (vorbis_analysis_wrote(&m_dsp, static_cast<int>(uiFrames)) != 0)
			return false;
		return Drain(strOut);
	}

private:
	bool Drain(std::string& strOut)
	{
		// One write may complete no block or several: the encoder picks its own block sizes and
		// keeps the remainder until more input comes.
		while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
		{
			if (vorbis_analysis(&m_block, nullptr) != 0 || vorbis_bitrate_addblock(&m_block) != 0)
				return false;
			ogg_packet packet;
			while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1)
			{
				ogg_stream_packetin(&m_stream, &packet);
				ogg_page page;
				while (ogg_stream_pageout(&m_stream, &page) != 0)
				{
					AppendPage(strOut, page);
					if (ogg_page_eos(&page))
						break;
				}
			}
		}
		return true;
	}

	vorbis_info m_info{};
	vorbis_comment m_comment{};
	vorbis_dsp_state m_dsp{};
	vorbis_block m_block{};
	ogg_stream_state m_stream{};
	bool m_bCommentReady = false;
	bool m_bDspReady = false;
	bool m_bBlockReady = false;
	bool m_bStreamReady = false;
};
}

std::string EncodeOggVorbisStereo(const std::vector<float>& vecLeft, const std::vector<float>& vecRight,
                                  uint32_t uiSampleRate, float fQuality)
{
	// The loop below is bounded by the left channel alone, so a shorter right one would be read
	// past its end.
	if (vecLeft.size() != vecRight.size() || vecLeft.empty())
		return std::string();
	std::string strOut;
	COggVorbisEncoder encoder;
	if (!encoder.Start(uiSampleRate, fQuality, strOut))
		return std::string();
	for (size_t uiStart = 0; uiStart < vecLeft.size(); uiStart += kBlockFrames)
	{
		// The last block may be short: 10000 frames go as 4096, 4096 and 1808.
		const size_t uiFrames = std::min(kBlockFrames, vecLeft.size() - uiStart);
		if (!encoder.Write(vecLeft.data() + uiStart, vecRight.data() + uiStart, uiFrames, strOut))
			return std::string();
	}
	// Without this call the samples still buffered in the encoder would be lost and no page would
	// carry the end-of-stream mark.
	if (!encoder.Write(nullptr, nullptr, 0, strOut))
		return std::string();
	return strOut;
}

bool WriteOggVorbisStereo(const std::string& strPath, const std::vector<float>& vecLeft,
                          const std::vector<float>& vecRight, uint32_t uiSampleRate, float fQuality)
{
	const std::string strBytes = EncodeOggVorbisStereo(vecLeft, vecRight, uiSampleRate, fQuality);
	if (strBytes.empty())
		return false;
	return WriteFileAtomically(strPath, strBytes);
}
