/*
 * Paints the images of the in-game display: the frames along the top and bottom edges, the supply
 * ship status, unit previews, hover labels, level badges and the pause and play buttons. Each
 * painter creates a canvas, draws from back to front with shared helpers, finishes the canvas and
 * returns it. The frames carry sockets at fixed pixel positions, and other images are sized to fit
 * them, so a change to one size or offset usually affects a second painter. AddHudPainters binds
 * image names to these painters with their state, frame or level arguments, and nothing is drawn
 * until an entry is called.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Buttons.h"
#include "tools/assetgen/ui/Icons.h"
#include "tools/assetgen/ui/Painters.h"
#include "tools/assetgen/ui/UiDrawing.h"

namespace
{
	// Frames that hang from the top edge of the display: the panel starts
	// above the image so that only the lower corners are rounded.
	void DrawTopFrame(int w, int h)
	{
		// Starting at -12 with a height of h + 12 puts the lower edge exactly at h. The offset has
		// to stay larger than the corner radius of 9, or the upper rounding would come into view.
		DrawPanel(0, -12, static_cast<float>(w), static_cast<float>(h + 12), 9, UiPalette::PanelFill, 0.86f, UiPalette::PanelBorder);
		// An alien-teal seam along the lower edge.
		al_draw_line(w * 0.2f, h - 3.5f, w * 0.8f, h - 3.5f, UiColour(UiPalette::AlienTeal, 0.7f), 1.0f);
		al_draw_filled_circle(w * 0.2f, h - 3.5f, 1.5f, UiColour(UiPalette::AlienTeal));
		al_draw_filled_circle(w * 0.8f, h - 3.5f, 1.5f, UiColour(UiPalette::AlienTeal));
	}

	// Frames that stand on the bottom edge: only the upper corners show.
	void DrawBottomFrame(int w, int h)
	{
		// The mirror case of the top frame: the upper edge lies at 0 and the lower one 12 pixels
		// below the canvas, beyond the reach of the corner radius.
		DrawPanel(0, 0, static_cast<float>(w), static_cast<float>(h + 12), 9, UiPalette::PanelFill, 0.86f, UiPalette::PanelBorder);
		al_draw_line(w * 0.2f, 2.5f, w * 0.8f, 2.5f, UiColour(UiPalette::AlienTeal, 0.7f), 1.0f);
	}

	ALLEGRO_BITMAP* PaintGameStateFrame()
	{
		// Pause and play sit at (5, 11) and (55, 11) inside this frame.
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(108, 68);
		DrawTopFrame(108, 68);
		// Each socket is 52 pixels wide and starts 2 pixels before its 48-pixel button, which
		// leaves a rim of 2 on every side. With the buttons 50 apart, the sockets overlap between
		// x 53 and 55.
		DrawSocket(3, 9, 52, 52, 8);
		DrawSocket(53, 9, 52, 52, 8);
		ApplyGrain(pCanvas, 0, 0, 108, 68, 0.06f, 11);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintTopButtonsFrame()
	{
		// Seven buttons, each 50 wide at x = 60 k, from y 17 to 63.
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(410, 68);
		DrawTopFrame(410, 68);
		struct Entry
		{
			EUiGlyph eGlyph;
			const char* szKey;
		};
		// The order here is the order on the display, from left to right. The combat button is
		// drawn over again below at a fixed place, so it has to stay at index 1.
		static const Entry buttons[7] = {
			{eUiGlyphNextUnit, "N"},
			{eUiGlyphNextCombat, nullptr},
			{eUiGlyphNextIdle, nullptr},
			{eUiGlyphCentreSelection, "G"},
			{eUiGlyphCentreCore, "H"},
			{eUiGlyphLayerUp, "+"},
			{eUiGlyphLayerDown, "-"},
		};
		for (int k = 0; k < 7; ++k)
		{
			// The plate is 46 wide and starts 2 pixels into its 60-pixel step. The last one, k =
			// 6, runs from x 362 to 408 and so just fits the canvas of 410.
			const float x = 60.0f * k + 2.0f;
			DrawGlyphButton(x, 16, 46, 46, buttons[k].eGlyph, eUiButtonActive);
			if (buttons[k].szKey)
			{
				DrawKeyHint(x, 16, 46, 46, buttons[k].szKey, eUiButtonActive);
			}
		}
		// The combat button carries a red glyph accent so that it reads as "fight".
		DrawCommandGlyph(eUiGlyphNextCombat, 60 + 2 + 8, 16 + 8, 30, UiRgb{255, 120, 110}, UiRgb{255, 60, 40});
		// Grain is applied only to the 16 rows above the buttons, which start at y 16, so that
		// plates, glyphs and key hints keep their clean colours.
		ApplyGrain(pCanvas, 0, 0, 410, 16, 0.06f, 12);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintSupplyShipFrame()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(234, 68);
		DrawTopFrame(234, 68);
		// This socket spans (6, 8) to (68, 62). The status image has the same canvas size and
		// draws its ship and blinking outline to match this area.
		DrawSocket(6, 8, 62, 54, 8);
		ApplyGrain(pCanvas, 0, 0, 234, 68, 0.06f, 13);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The supply ship: a boxy cargo hauler with a glowing drive.
	void DrawSupplyShip(float cx, float cy, float s, float fDriveGlow, bool bGrey)
	{
		// All coordinates below are fractions of s around (cx, cy), with the nose pointing right.
		// The hull runs from -0.5 s to +0.52 s, so s is roughly the ship's length in pixels: 54
		// gives about 55.
		const UiRgb hull = bGrey ? UiRgb{110, 110, 116} : UiRgb{176, 184, 196};
		const UiRgb dark = Shade(hull, 0.55f);
		const UiRgb stripe = bGrey ? UiRgb{90, 90, 96} : UiRgb{230, 170, 40};
		const UiRgb o{16, 18, 24};
		// The glow sits behind the tail and is drawn before the hull, which hides its front part.
		// Its radius grows with fDriveGlow: at s = 54 and a glow of 1 it is 16.2 pixels. Zero
		// means that the drive is off.
		if (fDriveGlow > 0.0f)
		{
			DrawGlow(cx - s * 0.55f, cy, s * 0.3f * fDriveGlow, UiRgb{120, 200, 255}, 0.9f);
		}
		const float hull1[] = {cx - s * 0.5f, cy - s * 0.18f, cx + s * 0.3f, cy - s * 0.22f, cx + s * 0.52f, cy, cx + s * 0.3f, cy + s * 0.22f,
			cx - s * 0.5f, cy + s * 0.18f};
		DrawShapeOutlined(hull1, 5, hull, o);
		// The darker underside reuses the hull's lower corners and has no outline of its own, so
		// it reads as shading and not as a separate part.
		const float belly[] = {cx - s * 0.5f, cy + s * 0.02f, cx + s * 0.48f, cy + s * 0.02f, cx + s * 0.3f, cy + s * 0.22f, cx - s * 0.5f,
			cy + s * 0.18f};
		DrawShape(belly, 4, dark);
		const float fin[] = {cx - s * 0.42f, cy - s * 0.16f, cx - s * 0.28f, cy - s * 0.42f, cx - s * 0.12f, cy - s * 0.42f, cx - s * 0.1f,
			cy - s * 0.19f};
		DrawShapeOutlined(fin, 4, Shade(hull, 0.8f), o);
		al_draw_filled_rectangle(cx - s * 0.3f, cy - s * 0.06f, cx + s * 0.16f, cy - s * 0.0f, UiColour(stripe));
		al_draw_filled_circle(cx + s * 0.3f, cy - s * 0.07f, s * 0.06f, UiColour(bGrey ? UiRgb{70, 70, 74} : UiRgb{120, 220, 255}));
	}

	// iState indexes the text and colour tables directly and has to be within 0 to 3. iFrame
	// selects one of two pictures for a blinking or moving ship, where 0 is the first and any
	// other value counts as the second in most choices, but the highlights ask for exactly 1.
	ALLEGRO_BITMAP* PaintSupplyShipStatus(int iState, int iFrame)
	{
		// 0 not in range, 1 approaching, 2 available, 3 leaving.
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(234, 68);
		static const char* const texts[4] = {"Not in range", "Approaching", "Available", "Leaving"};
		static const UiRgb colours[4] = {UiRgb{140, 140, 146}, UiRgb{255, 196, 80}, UiRgb{110, 240, 130}, UiRgb{255, 150, 90}};
		// The default position centres the ship in the socket, as (6 + 68) / 2 = 37. States 0 and
		// 2 keep it, so an available ship stands still and only its drive pulses.
		float cx = 37.0f;
		float glow = 0.0f;
		switch (iState)
		{
		// The ship moves 6 pixels to the right between the two frames while its drive fades from
		// 1.0 to 0.7, as if it were braking. Leaving also moves it 6 pixels, but the drive grows
		// stronger.
		case 1: cx = iFrame == 0 ? 30.0f : 36.0f; glow = iFrame == 0 ? 1.0f : 0.7f; break;
		case 2: glow = iFrame == 0 ? 0.35f : 0.6f; break;
		case 3: cx = iFrame == 0 ? 38.0f : 44.0f; glow = iFrame == 0 ? 0.7f : 1.0f; break;
		default: break;
		}
		if (iState == 0)
		{
			// Only a faint outline of the ship and empty space.
			for (int i = 0; i < 9; ++i)
			{
				al_draw_filled_circle(10.0f + HashNoise(3, i, 0) * 54.0f, 12.0f + HashNoise(3, i, 1) * 46.0f, 0.8f, UiColour(200, 210, 230, 0.7f));
			}
			DrawSupplyShip(cx, 36, 54, 0.0f, true);
		}
		else
		{
			// The stars use the same HashNoise arguments as in the branch above, so that they keep
			// their places when the state or frame changes and only the ship seems to move.
			for (int i = 0; i < 9; ++i)
			{
				al_draw_filled_circle(10.0f + HashNoise(3, i, 0) * 54.0f, 12.0f + HashNoise(3, i, 1) * 46.0f, 0.8f, UiColour(220, 230, 255, 0.9f));
			}
			DrawSupplyShip(cx, 36, 54, glow, false);
		}
		// The outline follows the inside edge of the frame's socket, half a pixel in, so that a
		// line of width 1 falls on whole pixels. It is present in one frame only and therefore
		// blinks.
		if (iState == 2 && iFrame == 1)
		{
			al_draw_rounded_rectangle(6.5f, 8.5f, 67.5f, 61.5f, 8, 8, UiColour(colours[2], 0.9f), 1.0f);
		}
		DrawOutlinedText(14, UiPalette::LabelBlue, 78, 12, ALLEGRO_ALIGN_LEFT, "Supply ship");
		// The second frame brightens the status text by a factor of 1.2. State 0 keeps its plain
		// grey in either frame.
		const UiRgb c = (iFrame == 1 && iState != 0) ? Shade(colours[iState], 1.2f) : colours[iState];
		DrawOutlinedText(18, c, 78, 34, ALLEGRO_ALIGN_LEFT, texts[iState]);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintResourcesFrame()
	{
		// Eight 45-pixel slots: the power core, then the seven resources.
		// Icons sit at (45 k + 18, 7), amounts at y 35, percentages at y 50.
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(369, 69);
		DrawBottomFrame(369, 69);
		for (int k = 0; k < 8; ++k)
		{
			const float x = 45.0f * k;
			// The first slot needs no divider, since its left side is the frame's own border.
			if (k > 0)
			{
				al_draw_line(x + 0.5f, 8, x + 0.5f, 64, UiColour(UiPalette::PanelBorder, 0.35f), 1.0f);
			}
			// Slot 0 is the core, so slot k shows resource k - 1 and slot 7 shows resource 6. The
			// slots follow the numeric order of EUiResource; reordering that enum would move the
			// tints.
			const UiRgb tint = k == 0 ? UiPalette::AlienTeal : GetResourceColour(static_cast<EUiResource>(k - 1));
			// The tile begins 3 pixels left of and above the icon's corner. The last one ends at x
			// 45 * 7 + 45 = 360, inside the 369 pixels of the frame.
			al_draw_filled_rounded_rectangle(x + 15, 4, x + 45, 34, 6, 6, UiColour(Shade(tint, 0.35f), 0.7f));
			al_draw_rounded_rectangle(x + 15.5f, 4.5f, x + 44.5f, 33.5f, 6, 6, UiColour(tint, 0.6f), 1.0f);
		}
		ApplyGrain(pCanvas, 0, 0, 369, 69, 0.06f, 14);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The information bar of the unit panels, with the frame's left edge at
	// x = 0 (4 on the display): name strip, health and energy slots from
	// x 29 to 72, a weapon socket from 73 and the level badge socket at 141.
	void DrawInformationBar()
	{
		// Nothing in this bar goes below y 53. That lets it fit the smallest unit frame, which is
		// 63 high, and keeps it clear of the first row of slots.
		al_draw_filled_rounded_rectangle(6, 4, 176, 23, 5, 5, UiColour(UiPalette::PanelFillLight, 0.8f));
		// The sockets of both bars are one pixel larger on the left and right than the slots they
		// surround: 28 to 73 around 29 to 72.
		DrawSocket(28, 25, 45, 12, 2);
		DrawSocket(28, 40, 45, 12, 2);
		// Heart and bolt in front of the bars.
		al_draw_filled_circle(13, 29, 3.2f, UiColour(255, 70, 70));
		// Two circles form the lobes of the heart, and the triangle below them closes it to a
		// point at (16, 36).
		al_draw_filled_circle(19, 29, 3.2f, UiColour(255, 70, 70));
		const float heart[] = {10, 30, 22, 30, 16, 36};
		DrawShape(heart, 3, UiRgb{255, 70, 70});
		const float bolt[] = {18, 40, 11, 47, 16, 47, 13, 53, 22, 45, 17, 45, 20, 40};
		DrawShape(bolt, 7, UiRgb{240, 180, 30});
		DrawSocket(74, 24, 63, 29, 4);
		DrawSocket(139, 22, 28, 28, 5);
	}

	ALLEGRO_BITMAP* PaintUnitFrame(int iRows)
	{
		// The heights leave 5 pixels under the last row of sockets. For one row the sockets end at
		// 57 + 34 = 91 and the frame at 96; for two rows it is 129 and 134. A third row would need
		// a height of its own here.
		const int h = iRows == 0 ? 63 : (iRows == 1 ? 96 : 134);
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(182, h);
		DrawBottomFrame(182, h);
		DrawInformationBar();
		for (int r = 0; r < iRows; ++r)
		{
			for (int s = 0; s < 4; ++s)
			{
				// Slot boxes are 41 x 32 at x 6 + 42 s, rows 38 pixels apart from y 58.
				const float x = 6.0f + 42.0f * s;
				const float y = 58.0f + 38.0f * r;
				// The socket is one pixel larger than the slot box on each side. At a step of 42
				// and a width of 43, neighbours overlap by one pixel and so share a border line.
				DrawSocket(x - 1, y - 1, 43, 34, 3);
			}
		}
		// The seed depends on the row count, so the three frame sizes get seeds 15, 16 and 17,
		// apart from those of the other frames here.
		ApplyGrain(pCanvas, 0, 0, 182, h, 0.06f, 15 + iRows);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintUnitPreview(EUiAlienKind eKind)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(27, 32);
		// The bust starts at y 2 and is 30 high, so it ends exactly at the lower edge of the
		// image.
		DrawAlienBust(eKind, 0, 2, 27, 30);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintHoverLabel(int w)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(w, 26);
		DrawPanel(0, 0, static_cast<float>(w), 26, 7, UiRgb{6, 10, 20}, 0.9f, UiPalette::PanelBorder);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// Level colours run from bronze over silver and gold to the alien
	// colours for the two highest levels.
	UiRgb LevelColour(int iLevel)
	{
		static const UiRgb colours[5] = {UiRgb{196, 124, 70}, UiRgb{196, 204, 214}, UiRgb{242, 200, 60}, UiRgb{70, 220, 200}, UiRgb{200, 120, 255}};
		// Clamping comes before the table access, so level 0 takes the colour of level 1 and level
		// 9 that of level 5. It guards the colour only; the badge painters still use the level as
		// given for the number and chevrons.
		return colours[std::clamp(iLevel, 1, 5) - 1];
	}

	// Draws a dark outer shield, a brighter inner one and a translucent light over the left half,
	// in this order. The points are mostly fractions of w and h, so the same shape serves the
	// 90-pixel and the 24-pixel badge.
	void DrawBadgeShield(float w, float h, UiRgb c)
	{
		const float shield[] = {w * 0.5f, 1, w - 2, h * 0.16f, w - 2, h * 0.55f, w * 0.5f, h - 1.5f, 2, h * 0.55f, 2, h * 0.16f};
		DrawShapeOutlined(shield, 6, Shade(c, 0.45f), UiRgb{12, 10, 8}, 1.5f);
		const float inner[] = {w * 0.5f, h * 0.08f, w * 0.9f, h * 0.2f, w * 0.9f, h * 0.53f, w * 0.5f, h * 0.9f, w * 0.1f, h * 0.53f, w * 0.1f,
			h * 0.2f};
		DrawShapeOutlined(inner, 6, Shade(c, 0.8f), Shade(c, 1.4f), 1.0f);
		const float lit[] = {w * 0.5f, h * 0.08f, w * 0.5f, h * 0.9f, w * 0.1f, h * 0.53f, w * 0.1f, h * 0.2f};
		DrawShape(lit, 4, Shade(c, 1.25f), 0.35f);
	}

	ALLEGRO_BITMAP* PaintLevelBadge(int iLevel)
	{
		const float s = 90.0f;
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(90, 90);
		const UiRgb c = LevelColour(iLevel);
		// The two highest levels get a halo. It has to come before the shield, which would
		// otherwise be tinted by it.
		if (iLevel >= 4)
		{
			DrawGlow(45, 45, 44, c, 0.55f);
		}
		DrawBadgeShield(s, s, c);
		// The level number in the upper half, one chevron per level below it.
		for (int i = 0; i < iLevel; ++i)
		{
			// Chevrons stack upwards from the bottom in steps of 8.5. The first has its base at y
			// 80; the fifth has it at 80 - 4 * 8.5 = 46, with its tip at 33.
			const float y = 80.0f - i * 8.5f;
			const float chevron[] = {25, y - 5, 45, y - 13, 65, y - 5, 65, y, 45, y - 8, 25, y};
			DrawShapeOutlined(chevron, 6, Shade(c, 1.5f), UiRgb{20, 16, 10}, 1.0f);
		}
		// The number follows the chevrons so that it stays on top where the highest of them comes
		// near it.
		DrawCentredText(24, UiPalette::White, 45, 27, std::to_string(iLevel));
		if (iLevel == 5)
		{
			const float star[] = {18, 8, 20, 13, 25, 13, 21, 16, 23, 21, 18, 18, 13, 21, 15, 16, 11, 13, 16, 13};
			DrawShapeOutlined(star, 10, UiRgb{255, 240, 140}, UiRgb{60, 40, 0}, 1.0f);
			// The right star is the left one reflected about the middle of the 90-pixel canvas: x
			// 18 becomes 72 and y stays the same. The array holds 10 points as x and y pairs.
			float mirrored[20];
			for (int k = 0; k < 10; ++k)
			{
				mirrored[2 * k] = 90.0f - star[2 * k];
				mirrored[2 * k + 1] = star[2 * k + 1];
			}
			DrawShapeOutlined(mirrored, 10, UiRgb{255, 240, 140}, UiRgb{60, 40, 0}, 1.0f);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The small badge has the same shield and colours as the large one but shows the level by its
	// number alone.
	ALLEGRO_BITMAP* PaintSmallLevelBadge(int iLevel)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(24, 24);
		DrawBadgeShield(24, 24, LevelColour(iLevel));
		DrawCentredText(14, UiPalette::White, 12, 11, std::to_string(iLevel));
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// Shows the paused state as a lit button and the running state as a greyed one. iFrame matters
	// only while paused, since the inactive picture does not blink.
	ALLEGRO_BITMAP* PaintPauseButton(bool bPaused, int iFrame)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(48, 48);
		if (bPaused)
		{
			// Blinks between a warm and a bright frame while the game is paused.
			DrawPlate(1, 1, 46, 46, 7, iFrame == 0 ? UiRgb{210, 150, 40} : UiRgb{255, 214, 90}, iFrame == 0 ? UiRgb{110, 70, 10} : UiRgb{170, 110, 20},
				iFrame == 0 ? UiRgb{255, 210, 120} : UiPalette::White, iFrame == 0 ? 1.0f : 2.0f);
			// A glyph of 32 at offset 8 is centred on the 48-pixel canvas, as 8 + 32 + 8 = 48.
			DrawCommandGlyph(eUiGlyphPause, 8, 8, 32, UiPalette::White, UiPalette::White);
		}
		else
		{
			DrawGlyphButton(1, 1, 46, 46, eUiGlyphPause, eUiButtonInactive);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// The counterpart of the pause button: lit in green while the game runs and greyed while it is
	// paused. It has a single lit frame, so it does not blink.
	ALLEGRO_BITMAP* PaintPlayButton(bool bRunning)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(48, 48);
		if (bRunning)
		{
			DrawPlate(1, 1, 46, 46, 7, UiRgb{70, 170, 90}, UiRgb{20, 80, 36}, UiRgb{160, 250, 170}, 1.0f);
			DrawCommandGlyph(eUiGlyphPlay, 8, 8, 32, UiPalette::White, UiPalette::White);
		}
		else
		{
			DrawGlyphButton(1, 1, 46, 46, eUiGlyphPlay, eUiButtonInactive);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

void AddHudPainters(PainterTable& table)
{
	table["hud_frame_gamesstatebuttons"] = []() { return PaintGameStateFrame(); };
	table["hud_frame_topbuttons"] = []() { return PaintTopButtonsFrame(); };
	table["hud_frame_supplyship"] = []() { return PaintSupplyShipFrame(); };
	table["hud_frame_resources"] = []() { return PaintResourcesFrame(); };
	// The argument is the number of slot rows below the information bar, so a single selected unit
	// gets the bar alone.
	table["hud_frame_unitstats_singleselected"] = []() { return PaintUnitFrame(0); };
	table["hud_frame_unitstats_multiselected1row"] = []() { return PaintUnitFrame(1); };
	table["hud_frame_unitstats_multiselected2row"] = []() { return PaintUnitFrame(2); };
	table["hud_unit_preview_worker"] = []() { return PaintUnitPreview(eUiAlienWorker); };
	table["hud_unit_preview_scout"] = []() { return PaintUnitPreview(eUiAlienScout); };
	table["hud_unit_preview_warrior"] = []() { return PaintUnitPreview(eUiAlienWarrior); };
	table["hud_unit_preview_engineer"] = []() { return PaintUnitPreview(eUiAlienEngineer); };
	table["hud_icon_label"] = []() { return PaintHoverLabel(88); };
	table["hud_icon_labelrm"] = []() { return PaintHoverLabel(104); };
	for (int i = 1; i <= 5; ++i)
	{
		// The level is captured by value because the function runs after the loop has ended; a
		// reference to i would then be dangling. The loop adds names from hud_unit_level1 to
		// hud_unit_small_level5, ten in all.
		table["hud_unit_level" + std::to_string(i)] = [i]() { return PaintLevelBadge(i); };
		table["hud_unit_small_level" + std::to_string(i)] = [i]() { return PaintSmallLevelBadge(i); };
	}
	// Names ending in 1 and 2 stand for frames 0 and 1, here and for the supply ship below.
	table["hud_main_button_pause_active1"] = []() { return PaintPauseButton(true, 0); };
	table["hud_main_button_pause_active2"] = []() { return PaintPauseButton(true, 1); };
	table["hud_main_button_pause_inactive"] = []() { return PaintPauseButton(false, 0); };
	table["hud_main_button_unpaused_active"] = []() { return PaintPlayButton(true); };
	table["hud_main_button_unpaused_inactive"] = []() { return PaintPlayButton(false); };
	table["hud_supplyship_notinrange"] = []() { return PaintSupplyShipStatus(0, 0); };
	table["hud_supplyship_approaching1"] = []() { return PaintSupplyShipStatus(1, 0); };
	table["hud_supplyship_approaching2"] = []() { return PaintSupplyShipStatus(1, 1); };
	table["hud_supplyship_available1"] = []() { return PaintSupplyShipStatus(2, 0); };
	table["hud_supplyship_available2"] = []() { return PaintSupplyShipStatus(2, 1); };
	table["hud_supplyship_leaving1"] = []() { return PaintSupplyShipStatus(3, 0); };
	table["hud_supplyship_leaving2"] = []() { return PaintSupplyShipStatus(3, 1); };
}
