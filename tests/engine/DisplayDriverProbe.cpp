/*
 * Opens a throwaway 64 by 64 display, because Allegro reports the bitmap limit as an option of an
 * open display, and turns unusable answers into 0.
 */
#include "tests/engine/DisplayDriverProbe.h"

#include <allegro5/allegro.h>

#include <cstdlib>

int ReadLargestBitmapSize()
{
	if (!al_install_system(ALLEGRO_VERSION_INT, std::atexit))
		return 0;
	al_set_new_display_flags(0);
	al_set_new_display_adapter(0); // as the engine does

	ALLEGRO_DISPLAY* pDisplay = al_create_display(64, 64);
	if (!pDisplay)
		return 0;
	const int size = al_get_display_option(pDisplay, ALLEGRO_MAX_BITMAP_SIZE);
	al_destroy_display(pDisplay);
	return size > 0 ? size : 0;
}
