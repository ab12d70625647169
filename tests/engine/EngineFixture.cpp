#include "tests/engine/EngineFixture.h"

#include <allegro5/allegro_image.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

std::string WriteTestImage(const std::string& folder, const std::string& name, int width, int height,
                           ColourRGB colour, int markX, int markY, ColourRGB mark)
{
	al_install_system(ALLEGRO_VERSION_INT, std::atexit);
	al_init_image_addon();
	const int oldFlags = al_get_new_bitmap_flags();
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	ALLEGRO_BITMAP* pBitmap = al_create_bitmap(width, height);
	al_set_new_bitmap_flags(oldFlags);
	ALLEGRO_BITMAP* pOldTarget = al_get_target_bitmap();
	al_set_target_bitmap(pBitmap);
	al_clear_to_color(al_map_rgb(static_cast<unsigned char>(colour.r), static_cast<unsigned char>(colour.g),
	                             static_cast<unsigned char>(colour.b)));
	if (markX >= 0)
		al_put_pixel(markX, markY, al_map_rgb(static_cast<unsigned char>(mark.r), static_cast<unsigned char>(mark.g),
		                                      static_cast<unsigned char>(mark.b)));
	al_set_target_bitmap(pOldTarget);
	const std::string path = folder + "/" + name;
	al_save_bitmap(path.c_str(), pBitmap);
	al_destroy_bitmap(pBitmap);
	return path;
}

namespace
{
void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
	for (int i = 0; i < bytes; ++i)
		out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}

std::string WriteTestSample(const std::string& folder, const std::string& name)
{
	const uint32_t rate = 22050;
	const uint32_t samples = 2205;
	std::string data;
	data += "RIFF";
	PutLittleEndian(data, 36 + samples * 2, 4);
	data += "WAVEfmt ";
	PutLittleEndian(data, 16, 4);
	PutLittleEndian(data, 1, 2); // PCM
	PutLittleEndian(data, 1, 2); // mono
	PutLittleEndian(data, rate, 4);
	PutLittleEndian(data, rate * 2, 4);
	PutLittleEndian(data, 2, 2);
	PutLittleEndian(data, 16, 2);
	data += "data";
	PutLittleEndian(data, samples * 2, 4);
	data.append(samples * 2, '\0');
	const std::string path = folder + "/" + name;
	std::ofstream(path, std::ios::binary) << data;
	return path;
}

std::string WriteTestTrack(const std::string& folder, const std::string& name, double seconds)
{
	const std::string path = folder + "/" + name;
	FILE* pFile = std::fopen(path.c_str(), "wb");
	if (!pFile)
		return path;

	vorbis_info info;
	vorbis_info_init(&info);
	vorbis_encode_init_vbr(&info, 1, 22050, 0.1f);
	vorbis_comment comment;
	vorbis_comment_init(&comment);
	vorbis_dsp_state dsp;
	vorbis_analysis_init(&dsp, &info);
	vorbis_block block;
	vorbis_block_init(&dsp, &block);
	ogg_stream_state stream;
	ogg_stream_init(&stream, 1);

	ogg_packet header;
	ogg_packet headerComment;
	ogg_packet headerCode;
	vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
	ogg_stream_packetin(&stream, &header);
	ogg_stream_packetin(&stream, &headerComment);
	ogg_stream_packetin(&stream, &headerCode);
	ogg_page page;
	while (ogg_stream_flush(&stream, &page) != 0)
	{
		std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), pFile);
		std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), pFile);
	}

	const long total = static_cast<long>(seconds * 22050);
	long written = 0;
	bool ended = false;
	while (!ended)
	{
		const long chunk = std::min<long>(1024, total - written);
		if (chunk > 0)
		{
			float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
			for (long i = 0; i < chunk; ++i)
				buffer[0][i] = 0.1f * static_cast<float>(std::sin((written + i) * 440.0 * 2.0 * M_PI / 22050.0));
			vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
			written += chunk;
		}
		else
		{
			vorbis_analysis_wrote(&dsp, 0);
		}
		while (vorbis_analysis_blockout(&dsp, &block) == 1)
		{
			vorbis_analysis(&block, nullptr);
			vorbis_bitrate_addblock(&block);
			ogg_packet packet;
			while (vorbis_bitrate_flushpacket(&dsp, &packet))
			{
				ogg_stream_packetin(&stream, &packet);
				while (!ended && ogg_stream_pageout(&stream, &page) != 0)
				{
					std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), pFile);
					std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), pFile);
					if (ogg_page_eos(&page))
						ended = true;
				}
			}
		}
	}

	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	std::fclose(pFile);
	return path;
}
