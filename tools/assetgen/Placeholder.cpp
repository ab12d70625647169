#include "tools/assetgen/Placeholder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <vorbis/vorbisenc.h>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/audio/WavWriter.h"

ALLEGRO_BITMAP* MakePlaceholderImage(int width, int height)
{
	CCanvas canvas(width, height);
	const Rgba magenta = RgbaFromBytes(255, 0, 255);
	const Rgba black = RgbaFromBytes(0, 0, 0);
	// Squares of 8 px: pixel (0, 0) is black and (8, 0) magenta.
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
			canvas.Set(x, y, ((x / 8 + y / 8) % 2) ? magenta : black);
	return canvas.ToBitmap();
}

namespace
{
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
	FILE* file = std::fopen(path.c_str(), "wb");
	if (!file)
		return false;
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	// Closing flushes buffered data and can fail too, so both results count. It comes first in the
	// expression so that the file is closed even after a short write.
	return std::fclose(file) == 0 && ok;
}
}

bool WriteSilentWav(const std::string& path)
{
	const uint32_t rate = 22050;
	// A tenth of a second: 2205 zero samples.
	return WriteWav16Mono(path, std::vector<float>(rate / 10, 0.0f), rate);
}

bool WriteSilentOgg(const std::string& path)
{
	const long rate = 22050;
	vorbis_info info;
	vorbis_info_init(&info);
	if (vorbis_encode_init_vbr(&info, 1, rate, 0.1f) != 0)
	{
		vorbis_info_clear(&info);
		return false;
	}
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_dsp_state dsp;
	vorbis_analysis_init(&dsp, &info);
	vorbis_block block;
	vorbis_block_init(&dsp, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, 1); // fixed serial number: identical files every run

	std::vector<uint8_t> out;
	auto appendPage = [&out](const ogg_page& page) {
		out.insert(out.end(), page.header, page.header + page.header_len);
		out.insert(out.end(), page.body, page.body + page.body_len);
	};
	ogg_packet header, headerComment, headerCode;
	vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &headerComment);
	ogg_stream_packetin(&stream, &headerCode);
	ogg_page page;
	// Flushing forces the three header packets out, so that audio starts on a fresh page as Ogg
	// Vorbis requires.
	while (ogg_stream_flush(&stream, &page) != 0)
		appendPage(page);

	const long total = rate;
	long written = 0;
	bool end = false;
	while (!end)
	{
		// One second goes in as 21 chunks of 1024 samples and one of 546. After that a count of 0
		// tells the encoder that the input has ended.
		const long chunk = written < total ? std::min<long>(1024, total - written) : 0;
		if (chunk > 0)
		{
			float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
			// The encoder's buffer is not cleared for us, so silence must be written into it.
			std::memset(buffer[0], 0, sizeof(float) * chunk);
			vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
			written += chunk;
		}
		else
			vorbis_analysis_wrote(&dsp, 0);
		while (vorbis_analysis_blockout(&dsp, &block) == 1)
		{
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			ogg_packet packet;
			while (vorbis_bitrate_flushpacket(&dsp, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				while (ogg_stream_pageout(&stream, &page) != 0)
				{
					appendPage(page);
					// Only the page that carries the end-of-stream mark ends the outer loop.
					if (ogg_page_eos(&page))
						end = true;
				}
			}
		}
	}
	// Released in reverse order of set-up, since the block refers to the dsp state and that to the
	// info.
	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	return WriteBytes(path, out);
}
