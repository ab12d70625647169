/*
 * Finds an interface image's painter by name in one shared table and runs it, with Allegro's
 * drawing state saved before and restored after.
 */
#include "tools/assetgen/ui/InterfaceArt.h"

#include <allegro5/allegro.h>

#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	const PainterTable& GetPainterTable()
	{
		// C++ runs this initialiser once even when several threads arrive together; afterwards the
		// table is only read, so lookups need no lock.
		static const PainterTable table = []() {
			PainterTable t;
			AddIconPainters(t);
			AddHudPainters(t);
			AddButtonPainters(t);
			AddCardPainters(t);
			AddDialogPainters(t);
			AddTitlePainters(t);
			AddMapAlertPainters(t);
			AddWeaponIconPainters(t);
			return t;
		}();
		return table;
	}
}

ALLEGRO_BITMAP* PaintInterfaceImage(const std::string& baseName, const std::string& fontPath)
{
	const PainterTable& table = GetPainterTable();
	const auto it = table.find(baseName);
	if (it == table.end())
	{
		// Leaves before the font path or the drawing state is touched.
		return nullptr;
	}
	SetInterfaceFontPath(fontPath);
	// Painting changes the thread's target bitmap and blender; give the
	// caller back the state it had.
	ALLEGRO_STATE state;
	al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER | ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
	ALLEGRO_BITMAP* pImage = it->second();
	al_restore_state(&state);
	return pImage;
}

std::vector<std::string> ListInterfaceImages()
{
	std::vector<std::string> vecNames;
	for (const auto& entry : GetPainterTable())
	{
		vecNames.push_back(entry.first);
	}
	return vecNames;
}
