/*
 * Paints the 64 x 64 map alert markers and the frame around a selected tile. A marker is a badge
 * in the middle that shows the kind of alert by colour and symbol, with either an arrow at the rim
 * for one of eight directions or a pair of chevrons for a level above or below. The registration
 * function combines the three kinds with the ten directions by index, so the name lists, the enum
 * and the angle table have to stay in the same order.
 */
#include <cmath>
#include <string>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Icons.h"
#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	constexpr int kAlertSize = 64;

	// Three alert sets: the player's units in combat, a sighted enemy
	// control core, and the player's own power core under attack.
	enum EAlertKind
	{
		// The values are cast from the index into the name prefixes, so they must start at 0 and
		// follow that order.
		eAlertUnits,
		eAlertEnemyCore,
		eAlertPowerCore
	};

	UiRgb AlertColour(EAlertKind eKind)
	{
		switch (eKind)
		{
		case eAlertEnemyCore: return UiRgb{236, 56, 48};
		case eAlertPowerCore: return UiRgb{60, 220, 210};
		case eAlertUnits:
		default: return UiRgb{255, 176, 40};
		}
	}

	void DrawAlertBadge(EAlertKind eKind, float cx, float cy)
	{
		const UiRgb c = AlertColour(eKind);
		const UiRgb o{12, 10, 14};
		al_draw_filled_circle(cx, cy, 15, UiColour(o));
		al_draw_filled_circle(cx, cy, 13.5f, UiColour(Shade(c, 0.45f)));
		// A stroke of 2 centred on radius 12.5 covers 11.5 to 13.5 and so ends exactly at the rim
		// of the tinted disc, leaving the dark border out to 15 free.
		al_draw_circle(cx, cy, 12.5f, UiColour(c), 2.0f);
		switch (eKind)
		{
		case eAlertUnits:
		{
			// Two crossed blades: "fighting".
			al_draw_line(cx - 7, cy + 7, cx + 7, cy - 7, UiColour(UiPalette::White), 2.5f);
			al_draw_line(cx - 7, cy - 7, cx + 7, cy + 7, UiColour(UiPalette::White), 2.5f);
			// These two strokes cross the lower ends of the blades and serve as hilts.
			al_draw_line(cx - 8, cy + 3, cx - 3, cy + 8, UiColour(c), 2.0f);
			al_draw_line(cx + 8, cy + 3, cx + 3, cy + 8, UiColour(c), 2.0f);
			break;
		}
		case eAlertEnemyCore:
		{
			// Human machinery: a plated box with a red status light.
			al_draw_filled_rectangle(cx - 7, cy - 7, cx + 7, cy + 7, UiColour(UiRgb{150, 156, 166}));
			al_draw_rectangle(cx - 6.5f, cy - 6.5f, cx + 6.5f, cy + 6.5f, UiColour(o), 1.0f);
			al_draw_line(cx - 7, cy, cx + 7, cy, UiColour(UiRgb{80, 86, 96}), 1.0f);
			al_draw_filled_circle(cx, cy - 3, 2.5f, UiColour(UiRgb{255, 40, 30}));
			al_draw_filled_circle(cx - 3, cy + 3.5f, 1.2f, UiColour(UiRgb{255, 220, 60}));
			al_draw_filled_circle(cx + 3, cy + 3.5f, 1.2f, UiColour(UiRgb{255, 220, 60}));
			break;
		}
		case eAlertPowerCore:
		{
			// The glyph takes its top-left corner, so half of its side of 20 is subtracted to
			// centre it.
			DrawPowerCoreGlyph(cx - 10, cy - 10, 20, false);
			al_draw_line(cx, cy - 6, cx, cy + 2, UiColour(UiPalette::White), 2.5f);
			al_draw_filled_circle(cx, cy + 6, 1.5f, UiColour(UiPalette::White));
			break;
		}
		}
	}

	// An arrow head pointing outwards at the angle (radians, 0 = east,
	// positive = clockwise on screen), at the rim of the image.
	void DrawAlertArrow(EAlertKind eKind, float fAngle)
	{
		const float cx = kAlertSize / 2.0f;
		const float cy = kAlertSize / 2.0f;
		const float ca = std::cos(fAngle);
		const float sa = std::sin(fAngle);
		// Turns a point given along and across the arrow's direction by the angle and moves it to
		// the image centre, writing two floats to p. For south, where the sine is 1, at(31, 0)
		// gives (32, 63).
		auto at = [&](float along, float across, float* p) {
			p[0] = cx + ca * along - sa * across;
			p[1] = cy + sa * along + ca * across;
		};
		float pts[8];
		at(31, 0, pts);
		at(14, -14, pts + 2);
		at(19, 0, pts + 4);
		// The fourth corner closes a notched head: the notch lies 19 from the centre, behind the
		// tip at 31 but ahead of the back corners at 14.
		at(14, 14, pts + 6);
		DrawShapeOutlined(pts, 4, AlertColour(eKind), UiRgb{12, 10, 14}, 2.0f);
		float lit[6];
		// Repeats the tip, one back corner and the notch, so half the head is lighter. That half
		// turns with the arrow: for east it is the upper one, for west the lower.
		at(31, 0, lit);
		at(14, -14, lit + 2);
		at(19, 0, lit + 4);
		DrawShape(lit, 3, Shade(AlertColour(eKind), 1.4f), 0.8f);
	}

	void DrawLevelChevrons(EAlertKind eKind, bool bAbove)
	{
		const float cx = kAlertSize / 2.0f;
		const UiRgb c = AlertColour(eKind);
		for (int i = 0; i < 2; ++i)
		{
			if (bAbove)
			{
				// The chevrons start at y 14 and 6 here, and at 50 and 58 for the level below,
				// which is the same picture mirrored about y 32.
				const float y = 14.0f - i * 8.0f;
				const float chevron[] = {cx - 14, y + 6, cx, y - 4, cx + 14, y + 6, cx + 14, y + 11, cx, y + 1, cx - 14, y + 11};
				DrawShapeOutlined(chevron, 6, c, UiRgb{12, 10, 14}, 1.0f);
			}
			else
			{
				const float y = 50.0f + i * 8.0f;
				const float chevron[] = {cx - 14, y - 6, cx, y + 4, cx + 14, y - 6, cx + 14, y - 11, cx, y - 1, cx - 14, y - 11};
				DrawShapeOutlined(chevron, 6, c, UiRgb{12, 10, 14}, 1.0f);
			}
		}
	}

	ALLEGRO_BITMAP* PaintAlert(EAlertKind eKind, int iDirection)
	{
		// Directions in file order: north, south, west, east, northwest,
		// northeast, southwest, southeast, then level above and level below.
		static const float angles[8] = {-90.0f, 90.0f, 180.0f, 0.0f, -135.0f, -45.0f, 135.0f, 45.0f};
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kAlertSize, kAlertSize);
		// Indices 0 to 7 select an angle; 8 and 9 have no entry in the table and must not reach
		// it.
		if (iDirection < 8)
		{
			DrawGlow(32, 32, 30, AlertColour(eKind), 0.35f);
			// Northeast is -45 degrees, about -0.785 radians; negative angles point up because y
			// grows downwards.
			DrawAlertArrow(eKind, angles[iDirection] * 3.14159265f / 180.0f);
			DrawAlertBadge(eKind, 32, 32);
		}
		else
		{
			const bool bAbove = iDirection == 8;
			DrawGlow(32, 32, 24, AlertColour(eKind), 0.3f);
			DrawLevelChevrons(eKind, bAbove);
			// The badge comes last so that its disc stays whole where a chevron reaches into it.
			DrawAlertBadge(eKind, 32, 32);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintSelectedTileFrame()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(64, 32);
		// The corners lie half a pixel inside the 64 x 32 image, so the one-pixel line isn't cut
		// off at the edges.
		const float outer[] = {32, 0.5f, 63.5f, 16, 32, 31.5f, 0.5f, 16};
		al_draw_polygon(outer, 4, ALLEGRO_LINE_JOIN_MITER, UiColour(UiPalette::Highlight), 1.0f, 4.0f);
		const float inner[] = {32, 3, 58.5f, 16, 32, 29, 5.5f, 16};
		al_draw_polygon(inner, 4, ALLEGRO_LINE_JOIN_MITER, UiColour(UiPalette::Highlight, 0.45f), 1.0f, 4.0f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddMapAlertPainters(PainterTable& table)
{
	static const char* const sets[3] = {"sprite_mapview_alert_", "sprite_mapview_alertmpc_", "sprite_mapview_alertppc_"};
	static const char* const directions[10] = {"north", "south", "west", "east", "northwest", "northeast", "southwest", "southeast",
		"levelabove", "levelbelow"};
	for (int k = 0; k < 3; ++k)
	{
		for (int d = 0; d < 10; ++d)
		{
			const EAlertKind eKind = static_cast<EAlertKind>(k);
			// For k = 1 and d = 4 the name is "sprite_mapview_alertmpc_northwest", painted as
			// eAlertEnemyCore at -135 degrees. Kind and direction are captured by value because
			// the painter outlives the loop.
			table[std::string(sets[k]) + directions[d]] = [eKind, d]() { return PaintAlert(eKind, d); };
		}
	}
	table["selected_tile_frame"] = []() { return PaintSelectedTileFrame(); };
}
