#include "tools/assetgen/ui/InterfaceArt.h"

ALLEGRO_BITMAP* PaintInterfaceImage(const std::string&, const std::string&)
{
	return nullptr;
}
