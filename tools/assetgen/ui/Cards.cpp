#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Buttons.h"
#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	// One offer row of the supply ship: the left 50 pixels buy, the text
	// starts at x 66 and the prices at x 66 + 55 k with icons at y 34.
	ALLEGRO_BITMAP* PaintOfferCard()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(234, 66);
		DrawPanel(0, 0, 234, 66, 8, UiPalette::PanelFill, 0.88f, UiPalette::PanelBorder);
		DrawPlate(4, 5, 44, 56, 7, UiRgb{70, 170, 90}, UiRgb{20, 80, 36}, UiRgb{160, 250, 170});
		// A crate with a downward arrow: "take this delivery".
		const float crate[] = {14, 34, 38, 34, 38, 52, 14, 52};
		DrawShapeOutlined(crate, 4, UiRgb{196, 150, 90}, UiRgb{60, 36, 12});
		al_draw_line(14, 43, 38, 43, UiColour(110, 76, 36), 1.0f);
		const float arrow[] = {22, 12, 30, 12, 30, 20, 35, 20, 26, 30, 17, 20, 22, 20};
		DrawShapeOutlined(arrow, 7, UiPalette::White, UiRgb{10, 40, 16});
		DrawOutlinedText(10, UiPalette::White, 26, 52, ALLEGRO_ALIGN_CENTRE, "BUY", UiRgb{10, 40, 16});
		// Sockets under the three price icons.
		for (int k = 0; k < 3; ++k)
		{
			const float x = 66.0f + 55.0f * k;
			al_draw_filled_rounded_rectangle(x - 2, 32, x + 52, 60, 5, 5, UiColour(UiRgb{4, 8, 16}, 0.7f));
		}
		ApplyGrain(pCanvas, 50, 0, 184, 66, 0.06f, 21);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// A build card: the picture stands at (6, 6) on a 64 x 72 block canvas,
	// the name at x 76 and the costs at x 76 and 142, rows y 30 and 54.
	ALLEGRO_BITMAP* PaintBuildCard(bool bSelected)
	{
		const int w = 232;
		const int h = 83;
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(w, h);
		if (bSelected)
		{
			al_draw_filled_rounded_rectangle(0, 0, w, h, 10, 10, UiColour(UiPalette::Highlight, 0.35f));
			DrawPanel(2, 2, w - 4, h - 4, 9, UiRgb{20, 36, 56}, 0.92f, UiPalette::Highlight);
			al_draw_rounded_rectangle(3.5f, 3.5f, w - 3.5f, h - 3.5f, 8, 8, UiColour(UiPalette::Highlight), 2.0f);
		}
		else
		{
			DrawPanel(2, 2, w - 4, h - 4, 9, UiPalette::PanelFill, 0.8f, UiRgb{84, 110, 140});
		}
		// A pedestal for the picture.
		const UiRgb pedestal = bSelected ? UiRgb{60, 100, 140} : UiRgb{40, 60, 84};
		al_draw_filled_ellipse(38, 62, 32, 12, UiColour(Shade(pedestal, 0.6f), 0.8f));
		al_draw_ellipse(38, 62, 32, 12, UiColour(pedestal), 1.0f);
		if (bSelected)
		{
			al_draw_line(76, 27.5f, w - 10, 27.5f, UiColour(UiPalette::OfferBlue, 0.6f), 1.0f);
		}
		ApplyGrain(pCanvas, 0, 0, w, h, 0.05f, bSelected ? 23 : 22);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintCardArrow(bool bUp)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(40, 24);
		DrawPlate(0, 0, 40, 24, 7, UiRgb{62, 104, 150}, UiRgb{24, 42, 72}, UiRgb{146, 186, 228});
		if (bUp)
		{
			const float tri[] = {20, 5, 31, 18, 9, 18};
			DrawShapeOutlined(tri, 3, UiPalette::White, UiRgb{10, 20, 40});
		}
		else
		{
			const float tri[] = {20, 19, 9, 6, 31, 6};
			DrawShapeOutlined(tri, 3, UiPalette::White, UiRgb{10, 20, 40});
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddCardPainters(PainterTable& table)
{
	table["hud_supplyship_offercard"] = []() { return PaintOfferCard(); };
	table["hud_buildoptions_buildcard"] = []() { return PaintBuildCard(false); };
	table["hud_buildoptions_buildcard_selected"] = []() { return PaintBuildCard(true); };
	table["hud_buildoptions_buildcard_arrowup"] = []() { return PaintCardArrow(true); };
	table["hud_buildoptions_buildcard_arrowdown"] = []() { return PaintCardArrow(false); };
}
