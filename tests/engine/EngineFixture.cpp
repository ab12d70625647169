/*
 * Writes the small images, samples and tracks that the engine tests load. Each function builds its
 * content in memory, saves it under the given folder and returns the path. A failed write marks
 * the test as failed but still returns the path.
 */
#include "tests/engine/EngineFixture.h"

#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/WavWriter.h"

#include <allegro5/allegro_image.h>

#include <cmath>
#include <cstdlib>
#include <vector>

std::string WriteTestImage(const std::string& folder, const std::string& name, int width, int height,
                           ColourRGB colour, int markX, int markY, ColourRGB mark)
{
	// Repeating these calls does no harm, so an image can be written before or after the engine
	// has started.
	al_install_system(ALLEGRO_VERSION_INT, std::atexit);
	al_init_image_addon();
	const int oldFlags = al_get_new_bitmap_flags();
	// A memory bitmap needs no display. The flags and the target are put back afterwards, or later
	// bitmaps would also be memory bitmaps and a test's drawing would miss its canvas.
	al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
	ALLEGRO_BITMAP* pBitmap = al_create_bitmap(width, height);
	al_set_new_bitmap_flags(oldFlags);
	ALLEGRO_BITMAP* pOldTarget = al_get_target_bitmap();
	al_set_target_bitmap(pBitmap);
	al_clear_to_color(al_map_rgb(static_cast<unsigned char>(colour.r), static_cast<unsigned char>(colour.g),
	                             static_cast<unsigned char>(colour.b)));
	// A negative markX means no mark.
	if (markX >= 0)
		al_put_pixel(markX, markY, al_map_rgb(static_cast<unsigned char>(mark.r), static_cast<unsigned char>(mark.g),
		                                      static_cast<unsigned char>(mark.b)));
	al_set_target_bitmap(pOldTarget);
	const std::string path = folder + "/" + name;
	if (!al_save_bitmap(path.c_str(), pBitmap))
		ADD_FAILURE() << "could not write the test image " << path;
	al_destroy_bitmap(pBitmap);
	return path;
}

std::string WriteTestSample(const std::string& folder, const std::string& name)
{
	// A tenth of a second of silence.
	const std::string path = folder + "/" + name;
	if (!WriteWav16Mono(path, std::vector<float>(2205, 0.0f), 22050))
		ADD_FAILURE() << "could not write the test sample " << path;
	return path;
}

std::string WriteTestTrack(const std::string& folder, const std::string& name, double seconds)
{
	// A quiet 440 Hz tone in both channels.
	const uint32_t rate = 22050;
	// Two seconds give 44100 samples; at 440 Hz a cycle takes about 50 of them.
	std::vector<float> tone(static_cast<size_t>(seconds * rate));
	for (size_t i = 0; i < tone.size(); ++i)
		tone[i] = 0.1f * static_cast<float>(std::sin(static_cast<double>(i) * 440.0 * 2.0 * M_PI / rate));
	const std::string path = folder + "/" + name;
	if (!WriteOggVorbisStereo(path, tone, tone, rate, 0.1f))
		ADD_FAILURE() << "could not write the test track " << path;
	return path;
}
