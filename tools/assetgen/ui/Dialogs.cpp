#include <string>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Icons.h"
#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	// The statistics and the equipment dialog share one size, since both
	// are placed at the corner computed from the statistics dialog. The
	// weapon values start at x 835 and need about 100 pixels.
	constexpr int kStatsWidth = 960;
	constexpr int kStatsHeight = 480;
	constexpr int kMutateWidth = 946;
	constexpr int kMutateHeight = 520;
	constexpr int kPortraitWidth = 150;
	constexpr int kPortraitHeight = 136;

	void DrawDialogBase(int w, int h, uint32_t uiSeed)
	{
		DrawPanel(0, 0, static_cast<float>(w), static_cast<float>(h), 14, UiRgb{10, 16, 28}, 0.94f, UiPalette::PanelBorder);
		al_draw_rounded_rectangle(5.5f, 5.5f, w - 5.5f, h - 5.5f, 10, 10, UiColour(UiPalette::PanelBorder, 0.3f), 1.0f);
		ApplyGrain(al_get_target_bitmap(), 0, 0, w, h, 0.08f, uiSeed, 3.0f);
	}

	void DrawSubPanel(float x, float y, float w, float h)
	{
		al_draw_filled_rounded_rectangle(x, y, x + w, y + h, 8, 8, UiColour(UiRgb{22, 34, 54}, 0.9f));
		al_draw_rounded_rectangle(x + 0.5f, y + 0.5f, x + w - 0.5f, y + h - 0.5f, 8, 8, UiColour(UiRgb{70, 100, 136}), 1.0f);
	}

	ALLEGRO_BITMAP* PaintMutateScreen()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kMutateWidth, kMutateHeight);
		DrawDialogBase(kMutateWidth, kMutateHeight, 31);
		// Title strip; the title is written centred at x 473, y 20.
		al_draw_filled_rounded_rectangle(300, 12, 646, 44, 8, 8, UiColour(UiRgb{24, 44, 70}, 0.95f));
		// Three option cards of 300 x 400 at x 17, 327 and 637, y 50.
		for (int i = 0; i < 3; ++i)
		{
			const float x = 17.0f + 310.0f * i;
			const float y = 50.0f;
			DrawSubPanel(x, y, 300, 400);
			// Each card is tinted with its kind's colour behind the unit.
			static const UiRgb kinds[3] = {UiPalette::AlienTeal, UiRgb{46, 140, 60}, UiPalette::AlienViolet};
			for (int r = 0; r < 80; ++r)
			{
				const float t = r / 80.0f;
				al_draw_filled_rectangle(x + 2, y + 2 + r, x + 298, y + 3 + r, UiColour(kinds[i], 0.3f * (1.0f - t)));
			}
			// Pedestal under the tile top at (118, 40) and the unit above it.
			al_draw_filled_ellipse(x + 150, y + 60, 60, 20, UiColour(UiRgb{40, 70, 100}, 0.7f));
			al_draw_ellipse(x + 150, y + 60, 60, 20, UiColour(UiRgb{90, 140, 190}, 0.8f), 1.0f);
			// Name strip, description, capacity and comparison areas.
			al_draw_filled_rounded_rectangle(x + 60, y + 88, x + 240, y + 116, 6, 6, UiColour(UiRgb{30, 52, 82}));
			al_draw_line(x + 10, y + 124.5f, x + 290, y + 124.5f, UiColour(UiPalette::PanelBorder, 0.4f), 1.0f);
			al_draw_line(x + 10, y + 244.5f, x + 290, y + 244.5f, UiColour(UiPalette::PanelBorder, 0.4f), 1.0f);
			al_draw_line(x + 10, y + 280.5f, x + 290, y + 280.5f, UiColour(UiPalette::PanelBorder, 0.4f), 1.0f);
			// The comparison area has room for a fifth row, where a long line
			// goes on.
			al_draw_filled_rounded_rectangle(x + 20, y + 286, x + 292, y + 394, 6, 6, UiColour(UiRgb{12, 20, 34}, 0.8f));
		}
		// Cost row: "Mutation Cost:" at (167, 481), icons from x 327.
		al_draw_filled_rounded_rectangle(152, 466, 794, 510, 10, 10, UiColour(UiRgb{22, 34, 54}, 0.9f));
		al_draw_rounded_rectangle(152.5f, 466.5f, 793.5f, 509.5f, 10, 10, UiColour(UiRgb{70, 100, 136}), 1.0f);
		DrawPlainText(12, UiPalette::LabelBlue, kMutateWidth - 20, kMutateHeight - 20, ALLEGRO_ALIGN_RIGHT, "Right click to close", 0.7f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintUnitStatsScreen()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kStatsWidth, kStatsHeight);
		DrawDialogBase(kStatsWidth, kStatsHeight, 32);
		// Portrait at (32, 18), badge at (197, 20), name and counts from x 297.
		DrawSubPanel(26, 12, kPortraitWidth + 12, kPortraitHeight + 12);
		DrawSubPanel(191, 14, 102, 102);
		// A faint emblem of the alien hive below the portrait.
		ALLEGRO_BITMAP* pEmblem = CreateCanvas(130, 130);
		if (pEmblem)
		{
			DrawPowerCoreGlyph(0, 0, 130, false);
			VisitPixels(pEmblem, 0, 0, 130, 130, [](int, int, float& r, float& g, float& b, float& a) {
				const float l = 0.3f * r + 0.59f * g + 0.11f * b;
				r = 0.1f + l * 0.2f;
				g = 0.16f + l * 0.3f;
				b = 0.24f + l * 0.4f;
				a *= 0.6f;
			});
			al_set_target_bitmap(pCanvas);
			al_draw_bitmap(pEmblem, 40, 230, 0);
			al_destroy_bitmap(pEmblem);
		}
		al_set_target_bitmap(pCanvas);
		DrawSubPanel(289, 14, 320, 130);
		// Statistic bars: labels at x 197, bars from 317 to 592, y 160 to 455.
		DrawSubPanel(187, 152, 420, 310);
		al_draw_line(197, 420.5f, 597, 420.5f, UiColour(UiPalette::PanelBorder, 0.35f), 1.0f);
		// Weapon: icon at (676, 16), name at y 130, statistics from y 180.
		DrawSubPanel(664, 10, 284, 140);
		DrawSubPanel(664, 170, 284, 240);
		DrawPlainText(12, UiPalette::LabelBlue, 24, kStatsHeight - 24, ALLEGRO_ALIGN_LEFT, "Right click to close", 0.7f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintEquipmentScreen()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kStatsWidth, kStatsHeight);
		DrawDialogBase(kStatsWidth, kStatsHeight, 33);
		// Header line at y 20 from x 50 to the current weapon's name.
		al_draw_filled_rounded_rectangle(40, 14, 940, 46, 8, 8, UiColour(UiRgb{24, 44, 70}, 0.95f));
		// Sockets of the sixteen 128 x 50 weapon buttons.
		for (int i = 0; i < 16; ++i)
		{
			const float x = 30.0f + 138.0f * (i % 4);
			const float y = 60.0f + 60.0f * (i / 4);
			DrawSocket(x - 2, y - 2, 132, 54, 6);
		}
		// The hovered weapon: icon at (646, 76), name at y 190, statistics from y 240.
		DrawSubPanel(636, 66, 312, 396);
		al_draw_line(650, 230.5f, 934, 230.5f, UiColour(UiPalette::PanelBorder, 0.35f), 1.0f);
		DrawPlainText(12, UiPalette::LabelBlue, 30, kStatsHeight - 40, ALLEGRO_ALIGN_LEFT, "Click a weapon to equip it", 0.7f);
		DrawPlainText(12, UiPalette::LabelBlue, 30, kStatsHeight - 24, ALLEGRO_ALIGN_LEFT, "Right click to return", 0.7f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintPortrait(EUiAlienKind eKind)
	{
		static const UiRgb backgrounds[4] = {UiRgb{30, 70, 40}, UiRgb{20, 70, 74}, UiRgb{60, 40, 30}, UiRgb{52, 30, 76}};
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kPortraitWidth, kPortraitHeight);
		const UiRgb bg = backgrounds[eKind];
		FillGradient(0, 0, kPortraitWidth, kPortraitHeight, Shade(bg, 1.2f), Shade(bg, 0.35f));
		DrawGlow(kPortraitWidth / 2.0f, kPortraitHeight * 0.45f, 60, Shade(bg, 1.6f), 0.5f);
		ApplyGrain(pCanvas, 0, 0, kPortraitWidth, kPortraitHeight, 0.12f, 40 + eKind, 4.0f);
		DrawAlienBust(eKind, 8, 6, kPortraitWidth - 16, kPortraitHeight - 6);
		al_draw_rectangle(0.5f, 0.5f, kPortraitWidth - 0.5f, kPortraitHeight - 0.5f, UiColour(UiPalette::PanelBorder), 1.0f);
		al_draw_rectangle(1.5f, 1.5f, kPortraitWidth - 1.5f, kPortraitHeight - 1.5f, UiColour(UiPalette::PanelBorderDark), 1.0f);
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddDialogPainters(PainterTable& table)
{
	table["screen_mutate"] = []() { return PaintMutateScreen(); };
	table["screen_unitstats"] = []() { return PaintUnitStatsScreen(); };
	table["screen_equipment"] = []() { return PaintEquipmentScreen(); };
	table["screen_unitstats_worker"] = []() { return PaintPortrait(eUiAlienWorker); };
	table["screen_unitstats_scout"] = []() { return PaintPortrait(eUiAlienScout); };
	table["screen_unitstats_warrior"] = []() { return PaintPortrait(eUiAlienWarrior); };
	table["screen_unitstats_engineer"] = []() { return PaintPortrait(eUiAlienEngineer); };
}
