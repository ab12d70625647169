#pragma once
#include <string>

struct ALLEGRO_BITMAP;

// Stand-ins for files that no painter or synthesiser makes yet. They are
// plainly marked (magenta and black checks; silence) so that a missing
// asset is seen at once, while the game can still load every file.
ALLEGRO_BITMAP* MakePlaceholderImage(int width, int height);
bool WriteSilentWav(const std::string& path);
bool WriteSilentOgg(const std::string& path);
