/*
 * Paints the title screen's background, logo, menu buttons and slot frames, along with the splash
 * screen and the launcher's banner and icon. Each painter creates a canvas, which becomes the
 * target bitmap, draws from back to front, finishes the canvas and returns it. The logo and the
 * block cluster are shared by several of the images. Text that needs recolouring or turning is
 * first drawn on a layer of its own, and the target has to be set back to the canvas before that
 * layer is copied over.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ArtMath.h"
#include "tools/assetgen/ui/Buttons.h"
#include "tools/assetgen/ui/Icons.h"
#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	constexpr int kBackgroundSize = 1024;
	constexpr int kMenuWidth = 200;
	constexpr int kMenuHeight = 50;
	constexpr int kSlotWidth = 288;
	constexpr int kSlotHeight = 112;

	float Fract(float f)
	{
		// Rounding down rather than towards zero keeps the result from going negative: -0.25 gives
		// 0.75. The background needs this because its v is negative over much of the image.
		return f - std::floor(f);
	}

	// The tiled background: a floor of isometric 64 x 32 block tops in
	// muted mid-tones. The tile lattice and every noise repeat within
	// 1024 pixels, so the image wraps seamlessly in both directions.
	ALLEGRO_BITMAP* PaintTitleBackground()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kBackgroundSize, kBackgroundSize);
		static const UiRgb materials[4] = {UiRgb{80, 96, 88}, UiRgb{94, 90, 84}, UiRgb{74, 88, 106}, UiRgb{84, 100, 76}};
		VisitPixels(pCanvas, 0, 0, kBackgroundSize, kBackgroundSize, [](int x, int y, float& r, float& g, float& b, float& a) {
			// Turns the pixel into lattice coordinates: u grows down to the right, v down to the
			// left, and each whole step crosses one tile. Pixel (64, 32) has u = 2 and v = 0.
			const float u = x / 64.0f + y / 32.0f;
			const float v = y / 32.0f - x / 64.0f;
			const int i = static_cast<int>(std::floor(u));
			const int j = static_cast<int>(std::floor(v));
			// Cells one background width or height apart are the same cell.
			const int ka = WrapIndex(i + j, 64);
			// A move of 1024 pixels in x adds 16 to i and takes 16 from j, so i - j changes by 32
			// and i + j stays. A move of 1024 in y adds 32 to both, so i + j changes by 64. Hence
			// the two periods, which would have to change with the image or tile size.
			const int kb = WrapIndex(i - j, 32);
			const float fu = Fract(u);
			const float fv = Fract(v);
			const float cellNoise = HashNoise(71, ka, kb);
			// Materials come in broad patches (fields, rock, pools), picked at
			// the cell's centre so that a cell is one material.
			const float cxCell = 32.0f * (i - j);
			// The centre has u = i + 0.5 and v = j + 0.5; solving for pixels gives x = 32 (i - j)
			// and y = 16 (i + j + 1).
			const float cyCell = 16.0f * (i + j + 1);
			// The last argument is the image size over the same divisor as the coordinates, 4 and
			// 16 here. The two have to change together or the noise no longer repeats at the
			// image's edge.
			const float patch = ValueNoise(72, cxCell / 256.0f, cyCell / 256.0f, kBackgroundSize / 256) * 0.8f +
				ValueNoise(75, cxCell / 64.0f, cyCell / 64.0f, kBackgroundSize / 64) * 0.2f;
			// The thresholds are tested from low to high: a patch of 0.45 fails the first, passes
			// the second and picks material 1.
			const int iMaterial = patch < 0.4f ? 3 : (patch < 0.52f ? 1 : (patch < 0.64f ? 0 : 2));
			const UiRgb base = materials[iMaterial];
			// Broad, gentle light and shade across the floor.
			const float broad = ValueNoise(73, x / 128.0f, y / 128.0f, kBackgroundSize / 128);
			// Brightness stays near 1: with both noises between 0 and 1 it runs from 0.88 to 1.08,
			// before the edges and the grain.
			float f = 0.94f + 0.08f * cellNoise + 0.12f * (broad - 0.5f);
			// Lit upper-left edges, shaded lower-right edges.
			if (fu < 0.035f)
			{
				// Only the first matching edge applies, so a pixel in a tile's corner gets one
				// factor and not the product of two.
				f *= 1.16f;
			}
			else if (fu > 0.965f)
			{
				f *= 0.78f;
			}
			else if (fv > 0.965f)
			{
				f *= 0.86f;
			}
			else if (fv < 0.035f)
			{
				f *= 1.06f;
			}
			// Fine grain, wrapped at the image size.
			const float grain = HashNoise(74, WrapIndex(x, kBackgroundSize), WrapIndex(y, kBackgroundSize));
			f *= 0.96f + 0.08f * grain;
			// A few glinting chips.
			if (grain > 0.9985f)
			{
				// Reuses the grain value just drawn, so the chips repeat with the image as the
				// grain does.
				f *= 1.35f;
			}
			// The factors can multiply to more than 1, so each channel is capped at full
			// brightness.
			r = std::min(1.0f, base.r / 255.0f * f);
			g = std::min(1.0f, base.g / 255.0f * f);
			b = std::min(1.0f, base.b / 255.0f * f);
			a = 1.0f;
		});
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// (cx, top) is the far corner of the top face, not the middle of the cube. For w = 40 the top
	// face is 20 high and the sides 24.8, so the cube reaches 44.8 below top.
	void DrawIsoCube(float cx, float top, float w, UiRgb topColour, UiRgb sideColour)
	{
		const float h = w / 2.0f;
		const float side = w * 0.62f;
		const UiRgb o{16, 20, 24};
		const float topFace[] = {cx, top, cx + w / 2, top + h / 2, cx, top + h, cx - w / 2, top + h / 2};
		const float leftFace[] = {cx - w / 2, top + h / 2, cx, top + h, cx, top + h + side, cx - w / 2, top + h / 2 + side};
		const float rightFace[] = {cx, top + h, cx + w / 2, top + h / 2, cx + w / 2, top + h / 2 + side, cx, top + h + side};
		// The top face follows the sides so that its outline lies over the edges it shares with
		// them.
		DrawShapeOutlined(leftFace, 4, Shade(sideColour, 0.75f), o);
		DrawShapeOutlined(rightFace, 4, Shade(sideColour, 0.55f), o);
		DrawShapeOutlined(topFace, 4, topColour, o);
	}

	// A cluster of blocks: stone, grass, sand and dirt on the floor and the
	// glowing alien core standing on the front one.
	void DrawBlockCluster(float cx, float top, float w)
	{
		const UiRgb dirt{150, 100, 56};
		// Almost the height of a cube's side in DrawIsoCube, which is 0.62 w. Lifting a cube by
		// this much sets it on the one below, so the two factors belong together.
		const float side = w * 0.625f;
		// From back to front: the far block, the two at the sides, the front one and last the one
		// on top of it. Any other order would let a far block cover a near one.
		DrawIsoCube(cx, top, w, UiRgb{150, 150, 156}, UiRgb{150, 150, 156});
		DrawIsoCube(cx - w / 2, top + w / 4, w, UiRgb{90, 170, 70}, dirt);
		DrawIsoCube(cx + w / 2, top + w / 4, w, UiRgb{226, 204, 120}, UiRgb{226, 204, 120});
		DrawIsoCube(cx, top + w / 2, w, UiRgb{176, 124, 72}, dirt);
		DrawIsoCube(cx, top + w / 2 - side, w, UiRgb{120, 80, 170}, UiRgb{120, 80, 170});
		// The middle of the raised cube's top face, a quarter of w below its far corner. With top
		// 60 and w 96 that is 60 + 48 - 60 + 24 = 72.
		const float coreY = top + w / 2 - side + w / 4;
		DrawGlow(cx, coreY, w * 0.32f, UiPalette::AlienTeal, 0.9f);
		al_draw_filled_circle(cx, coreY, w * 0.08f, UiColour(UiRgb{210, 255, 250}));
	}

	// Greyscale text (white fill, black outline) recoloured afterwards:
	// grey level l becomes a mix of the outline colour and a top-to-bottom
	// gradient, so the letters get a lit face and a dark rim.
	void DrawGradientText(int iSize, float cx, float y, const std::string& strText, int iOutline, UiRgb top, UiRgb bottom, UiRgb rim)
	{
		ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
		if (!pFont)
		{
			return;
		}
		// Remembered before CreateCanvas changes the target, so that later exits can put it back.
		ALLEGRO_BITMAP* pTarget = al_get_target_bitmap();
		// Leaves room for the outline on both sides and two spare pixels beyond it; the text is
		// drawn at iOutline + 2 to match.
		const int w = al_get_text_width(pFont, strText.c_str()) + 2 * iOutline + 4;
		const int h = al_get_font_line_height(pFont) + 2 * iOutline + 4;
		ALLEGRO_BITMAP* pLayer = CreateCanvas(w, h);
		if (!pLayer)
		{
			al_set_target_bitmap(pTarget);
			return;
		}
		for (int dy = -iOutline; dy <= iOutline; ++dy)
		{
			for (int dx = -iOutline; dx <= iOutline; ++dx)
			{
				// Stamps the text at each offset within a disc, which gives a rounded rim. The + 1
				// fills the disc out a little: for an outline of 2 the limit is 5, so (2, 1)
				// counts and (2, 2) does not.
				if (dx * dx + dy * dy <= iOutline * iOutline + 1)
				{
					al_draw_text(pFont, al_map_rgba(0, 0, 0, 255), iOutline + 2 + dx, iOutline + 2 + dy, ALLEGRO_ALIGN_LEFT, strText.c_str());
				}
			}
		}
		al_draw_text(pFont, al_map_rgba(255, 255, 255, 255), iOutline + 2, iOutline + 2, ALLEGRO_ALIGN_LEFT, strText.c_str());
		// The gradient runs from a fifth of the way down the ascent to the baseline, where capital
		// letters have their height. With an ascent of 100 and an outline of 5 that is 27 to 107.
		const float fTextTop = static_cast<float>(iOutline + 2 + al_get_font_ascent(pFont) * 0.2f);
		const float fTextBottom = static_cast<float>(iOutline + 2 + al_get_font_ascent(pFont));
		// The alpha argument has no name and is left alone, so the letters keep their shape and
		// soft edges. Red alone serves as the grey level because the text was drawn in black and
		// white.
		VisitPixels(pLayer, 0, 0, w, h, [&](int, int py, float& r, float& g, float& b, float&) {
			const float l = r;
			const float t = std::clamp((py - fTextTop) / (fTextBottom - fTextTop), 0.0f, 1.0f);
			const UiRgb face = Mix(top, bottom, t);
			const UiRgb c = Mix(rim, face, l);
			r = c.r / 255.0f;
			g = c.g / 255.0f;
			b = c.b / 255.0f;
		});
		al_set_target_bitmap(pTarget);
		// Whole pixel positions keep the letters from being blurred by resampling. Taking off
		// iOutline + 2 makes y the top of the text and not of the layer.
		al_draw_bitmap(pLayer, std::floor(cx - w / 2.0f), std::floor(y - iOutline - 2), 0);
		al_destroy_bitmap(pLayer);
	}

	void DrawLogo(float cx, float y, int iSize)
	{
		// The same text in black, shifted by (4, 5), is the shadow. It uses the same outline
		// width, 7 for size 112, so that it matches the shape in front.
		DrawGradientText(iSize, cx + 4, y + 5, "TAVROK", iSize / 22 + 2, UiRgb{0, 0, 0}, UiRgb{0, 0, 0}, UiRgb{0, 0, 0});
		DrawGradientText(iSize, cx, y, "TAVROK", iSize / 22 + 2, UiRgb{200, 255, 170}, UiRgb{40, 150, 110}, UiRgb{12, 30, 24});
	}

	ALLEGRO_BITMAP* PaintTitleLogo()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(600, 180);
		DrawBlockCluster(60, 40, 46);
		DrawBlockCluster(540, 40, 46);
		const int iSize = FitTextSize("TAVROK", 112, 400);
		DrawLogo(300, 6, iSize);
		al_draw_filled_rounded_rectangle(150, 140, 450, 170, 12, 12, UiColour(UiRgb{10, 16, 28}, 0.8f));
		DrawCentredText(16, UiRgb{220, 240, 230}, 300, 155, "Dig.  Build.  Mutate.  Survive.");
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintMenuButton(const std::string& strLabel, bool bSelected, bool bDanger)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kMenuWidth, kMenuHeight);
		if (bSelected)
		{
			// bDanger only matters here; the unselected plate looks the same for each entry.
			DrawStatePlate(2, 2, kMenuWidth - 4, kMenuHeight - 4, 12, bDanger ? eUiButtonError : eUiButtonSelected);
			const float left[] = {12, 17, 22, 25, 12, 33};
			const float right[] = {kMenuWidth - 12.0f, 17, kMenuWidth - 22.0f, 25, kMenuWidth - 12.0f, 33};
			DrawShape(left, 3, UiPalette::White);
			DrawShape(right, 3, UiPalette::White);
			// The text is fitted to 140 pixels, which centred on 100 spans 30 to 170 and stays
			// clear of the markers' tips at 22 and 178.
			DrawCentredText(FitTextSize(strLabel, 20, kMenuWidth - 60), UiPalette::White, kMenuWidth / 2.0f, kMenuHeight / 2.0f, strLabel);
		}
		else
		{
			DrawPlate(2, 2, kMenuWidth - 4, kMenuHeight - 4, 12, UiRgb{44, 64, 90}, UiRgb{16, 24, 38}, UiRgb{120, 156, 196});
			DrawCentredText(FitTextSize(strLabel, 20, kMenuWidth - 60), UiPalette::LabelBlue, kMenuWidth / 2.0f, kMenuHeight / 2.0f, strLabel);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// Slot frames are light so that the slot's dark text stands on them.
	ALLEGRO_BITMAP* PaintSlotFrame(bool bSelected)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kSlotWidth, kSlotHeight);
		if (bSelected)
		{
			// Fills the whole canvas before the inset plate, so that only a translucent green
			// border of about three pixels remains visible.
			al_draw_filled_rounded_rectangle(0, 0, kSlotWidth, kSlotHeight, 14, 14, UiColour(UiPalette::AlienGreen, 0.45f));
			DrawPlate(3, 3, kSlotWidth - 6, kSlotHeight - 6, 12, UiRgb{232, 248, 228}, UiRgb{196, 228, 196}, UiRgb{40, 170, 80}, 3.0f);
		}
		else
		{
			DrawPlate(3, 3, kSlotWidth - 6, kSlotHeight - 6, 12, UiRgb{230, 232, 228}, UiRgb{196, 200, 196}, UiRgb{96, 106, 116}, 2.0f);
		}
		// The grain is applied before the block and the text are drawn, so it roughens the plate
		// alone.
		ApplyGrain(pCanvas, 0, 0, kSlotWidth, kSlotHeight, 0.03f, bSelected ? 52 : 51, 2.0f);
		// A small world block on the left, clear of the text from x 40.
		DrawIsoCube(21, 34, 28, bSelected ? UiRgb{100, 200, 80} : UiRgb{130, 160, 120}, UiRgb{150, 110, 70});
		if (bSelected)
		{
			DrawPlainText(12, UiRgb{30, 110, 50}, kSlotWidth - 14, kSlotHeight - 24, ALLEGRO_ALIGN_RIGHT, "selected");
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The heading of the slot page stands left of the slot frames, so it is
	// a narrow upright banner with its text running bottom to top.
	ALLEGRO_BITMAP* PaintSelectSlotBanner()
	{
		const int w = 92;
		const int h = 265;
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(w, h);
		DrawPanel(6, 0, w - 12, h, 12, UiRgb{14, 22, 38}, 0.9f, UiPalette::PanelBorder);
		const std::string strText = "Select a world";
		// Fitted to the height of the banner, since the text will run upwards.
		const int iSize = FitTextSize(strText, 26, h - 40);
		ALLEGRO_FONT* pFont = GetInterfaceFont(iSize);
		if (pFont)
		{
			const int tw = al_get_text_width(pFont, strText.c_str()) + 8;
			const int th = al_get_font_line_height(pFont) + 6;
			ALLEGRO_BITMAP* pLayer = CreateCanvas(tw, th);
			if (pLayer)
			{
				// Lands on the layer, which CreateCanvas made the target; the canvas has to be set
				// again before the layer is copied.
				DrawOutlinedText(iSize, UiRgb{220, 240, 230}, tw / 2.0f, 3, ALLEGRO_ALIGN_CENTRE, strText);
				al_set_target_bitmap(pCanvas);
				// Turns the layer about its own centre, placed on the banner's centre. Positive
				// angles are clockwise in Allegro, so a negative quarter turn makes the text read
				// upwards.
				al_draw_rotated_bitmap(pLayer, tw / 2.0f, th / 2.0f, w / 2.0f, h / 2.0f, -1.5707963f, 0);
				al_destroy_bitmap(pLayer);
			}
			// Also needed when no layer could be made, so that the arrow below is drawn on the
			// canvas in any case.
			al_set_target_bitmap(pCanvas);
		}
		// An arrow pointing right, towards the slots.
		const float arrow[] = {w / 2.0f - 10, 14, w / 2.0f + 12, 24, w / 2.0f - 10, 34};
		DrawShapeOutlined(arrow, 3, UiPalette::AlienGreen, UiRgb{10, 30, 16});
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// Shown over white and faded to white: soft edges, no frame.
	ALLEGRO_BITMAP* PaintSplashScreen()
	{
		const int w = 800;
		const int h = 450;
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(w, h);
		VisitPixels(pCanvas, 0, 0, w, h, [w, h](int x, int y, float& r, float& g, float& b, float& a) {
			const float dx = (x - w / 2.0f) / (w / 2.0f);
			const float dy = (y - h / 2.0f) / (h / 2.0f);
			// Distance from the centre, scaled so that it is 1 at the middle of each side; the cap
			// keeps the corners from going beyond it. There t is 0 and the colour pure white,
			// while the centre gets (0.78, 0.88, 0.84).
			const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
			const float t = 1.0f - d * d;
			r = 1.0f - 0.22f * t;
			g = 1.0f - 0.12f * t;
			b = 1.0f - 0.16f * t;
			a = 1.0f;
		});
		DrawBlockCluster(w / 2.0f, 60, 96);
		const int iSize = FitTextSize("TAVROK", 120, 520);
		DrawLogo(w / 2.0f, 250, iSize);
		DrawCentredText(16, UiRgb{40, 70, 60}, w / 2.0f, 410, "An isometric block-world strategy game", false);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The launcher shows its banner across the top of its dialog in a
	// 306 x 100 picture control.
	ALLEGRO_BITMAP* PaintLauncherBanner()
	{
		const int w = 306;
		const int h = 100;
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(w, h);
		FillGradient(0, 0, w, h, UiRgb{30, 52, 70}, UiRgb{8, 14, 24});
		ApplyGrain(pCanvas, 0, 0, w, h, 0.08f, 61, 3.0f);
		// A strip of floor tiles along the bottom.
		for (int i = -1; i < w / 32 + 1; ++i)
		{
			const float x = i * 32.0f + 16.0f;
			const float tile[] = {x, 84, x + 16, 92, x, 100, x - 16, 92};
			DrawShape(tile, 4, (i & 1) ? UiRgb{60, 90, 70} : UiRgb{50, 78, 62});
		}
		DrawBlockCluster(w - 44.0f, 22, 30);
		const int iSize = FitTextSize("TAVROK", 52, 200);
		DrawLogo(118, 8, iSize);
		DrawCentredText(14, UiPalette::LabelBlue, 118, 74, "Launcher");
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintLauncherIcon()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(64, 64);
		DrawPlate(1, 1, 62, 62, 12, UiRgb{40, 70, 90}, UiRgb{12, 22, 34}, UiRgb{120, 170, 200}, 1.0f);
		DrawIsoCube(32, 10, 40, UiRgb{120, 80, 170}, UiRgb{120, 80, 170});
		// The top face starts at y 10 and is 20 high, so its middle, where the core sits, is y 20.
		DrawGlow(32, 20, 14, UiPalette::AlienTeal, 0.9f);
		al_draw_filled_circle(32, 20, 4, UiColour(UiRgb{210, 255, 250}));
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddTitlePainters(PainterTable& table)
{
	table["titlescreen_background"] = []() { return PaintTitleBackground(); };
	table["title_splash"] = []() { return PaintTitleLogo(); };
	table["title_selectslot"] = []() { return PaintSelectSlotBanner(); };
	struct MenuEntry
	{
		const char* szName;
		// Can't be derived by adding "_selected" to szName, because the delete entry ends in
		// "_select".
		const char* szSelectedName;
		const char* szLabel;
		bool bDanger;
	};
	static const MenuEntry menus[] = {
		{"title_playgame", "title_playgame_selected", "Play Game", false},
		{"title_resumegame", "title_resumegame_selected", "Resume Game", false},
		{"title_about", "title_about_selected", "About", false},
		{"title_quitgame", "title_quitgame_selected", "Quit Game", false},
		{"title_savequitgame", "title_savequitgame_selected", "Save and Quit", false},
		{"title_generate", "title_generate_selected", "Generate", false},
		{"title_smallmap", "title_smallmap_selected", "Small Map", false},
		{"title_bigmap", "title_bigmap_selected", "Big Map", false},
		{"title_hugemap", "title_hugemap_selected", "Huge Map", false},
		{"title_debugseed", "title_debugseed_selected", "Debug Seed", false},
		{"title_randomseed", "title_randomseed_selected", "Random Seed", false},
		{"title_create_game", "title_create_game_selected", "Create Game", false},
		{"title_delete_game", "title_delete_game_select", "Delete Game", true},
	};
	for (const MenuEntry& entry : menus)
	{
		// Copied into a string that the painters hold by value, so they don't depend on the loop's
		// variables.
		const std::string strLabel = entry.szLabel;
		const bool bDanger = entry.bDanger;
		table[entry.szName] = [strLabel]() { return PaintMenuButton(strLabel, false, false); };
		table[entry.szSelectedName] = [strLabel, bDanger]() { return PaintMenuButton(strLabel, true, bDanger); };
	}
	table["title_gameslot_frame"] = []() { return PaintSlotFrame(false); };
	table["title_gameslot_frame_selected"] = []() { return PaintSlotFrame(true); };
	table["splashscreen"] = []() { return PaintSplashScreen(); };
	table["launcher_banner"] = []() { return PaintLauncherBanner(); };
	table["launcher_icon"] = []() { return PaintLauncherIcon(); };
}
