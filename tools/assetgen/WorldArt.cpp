/*
 * Asks the topic painters in table order and converts the first canvas returned, so an earlier
 * painter wins a name that two accept.
 */
#include "tools/assetgen/WorldArt.h"

#include "tools/assetgen/WorldPainters.h"

ALLEGRO_BITMAP* PaintWorldImage(const std::string& baseName)
{
	using Painter = std::optional<CCanvas> (*)(const std::string&);
	static const Painter painters[] = {PaintTileArt, PaintUnitArt, PaintObjectArt, PaintEffectArt, PaintMarkerArt};
	for (Painter painter : painters)
	{
		std::optional<CCanvas> canvas = painter(baseName);
		if (canvas)
			return canvas->ToBitmap();
	}
	return nullptr;
}
