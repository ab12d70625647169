/*
 * Paints the HUD's command buttons and the change-weapon button as bitmaps. A button state is
 * first turned into a set of colours, which the plate, glyph and key hint drawers each look up for
 * themselves, so one state value keeps a button consistent. The drawers take no bitmap and paint
 * on Allegro's current target, so a canvas has to be created before they are called and finished
 * after the last stroke. AddButtonPainters only stores functions under image names; the painting
 * happens when an entry is called.
 */
#include "tools/assetgen/ui/Buttons.h"

#include <algorithm>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Painters.h"

// Maps a state to its colours and border width. A value outside the enum falls through to the
// active look, so a caller gets a complete look for any input.
UiButtonLook GetButtonLook(EUiButtonState eState)
{
	switch (eState)
	{
	case eUiButtonInactive:
		return UiButtonLook{UiRgb{64, 64, 68}, UiRgb{34, 34, 38}, UiRgb{86, 86, 92}, UiRgb{112, 112, 118}, UiRgb{92, 92, 98}, 1.0f};
	case eUiButtonSelected:
		return UiButtonLook{UiRgb{74, 150, 96}, UiRgb{22, 76, 44}, UiPalette::Highlight, UiRgb{255, 255, 240}, UiPalette::Highlight, 2.0f};
	case eUiButtonError:
		return UiButtonLook{UiRgb{170, 44, 40}, UiRgb{84, 14, 14}, UiRgb{255, 110, 110}, UiRgb{255, 230, 230}, UiRgb{255, 190, 80}, 1.0f};
	case eUiButtonActive:
	default:
		return UiButtonLook{UiRgb{62, 104, 150}, UiRgb{24, 42, 72}, UiRgb{146, 186, 228}, UiRgb{236, 244, 255}, UiPalette::AlienGreen, 1.0f};
	}
}

void DrawStatePlate(float x, float y, float w, float h, float fRadius, EUiButtonState eState)
{
	const UiButtonLook look = GetButtonLook(eState);
	// The halo reaches one pixel beyond the plate on each side and is drawn first, so that the
	// plate covers its middle and only a rim shows.
	if (eState == eUiButtonSelected)
	{
		al_draw_filled_rounded_rectangle(x - 1, y - 1, x + w + 1, y + h + 1, fRadius + 1, fRadius + 1, UiColour(UiPalette::Highlight, 0.35f));
	}
	DrawPlate(x, y, w, h, fRadius, look.top, look.bottom, look.border, look.fBorderWidth);
}

void DrawGlyphButton(float x, float y, float w, float h, EUiGlyph eGlyph, EUiButtonState eState)
{
	const UiButtonLook look = GetButtonLook(eState);
	DrawStatePlate(x, y, w, h, 6.0f, eState);
	// The glyph is a square of 0.66 times the shorter side, centred on both axes. An action button
	// of 50 x 52 gives s = 33, with margins of 8.5 left and right and 9.5 above and below.
	const float s = std::min(w, h) * 0.66f;
	DrawCommandGlyph(eGlyph, x + (w - s) / 2.0f, y + (h - s) / 2.0f, s, look.glyph, look.accent);
}

// Draws on top of a finished button, so it has to follow DrawGlyphButton with the same rectangle
// and state. The text is aligned to the right and ends 4 pixels before the right edge, so longer
// hints grow to the left.
void DrawKeyHint(float x, float y, float w, float h, const char* szKey, EUiButtonState eState)
{
	const UiButtonLook look = GetButtonLook(eState);
	DrawOutlinedText(10, Shade(look.glyph, 0.9f), x + w - 4, y + h - 14, ALLEGRO_ALIGN_RIGHT, szKey);
}

namespace
{
	// The action buttons of the unit panel: a socket drawn once as the
	// background, and the picture of each button and state drawn over it.
	constexpr int kActionWidth = 60;
	constexpr int kActionHeight = 64;

	ALLEGRO_BITMAP* PaintActionBackground()
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kActionWidth, kActionHeight);
		// The panel is 8 pixels taller than the canvas, which pushes its rounded lower corners out
		// of the image and leaves a straight cut at the bottom.
		DrawPanel(0, 0, kActionWidth, kActionHeight + 8, 8, UiPalette::PanelFill, 0.85f, UiPalette::PanelBorder);
		DrawSocket(3, 5, kActionWidth - 6, kActionHeight - 8, 7);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintActionButton(EUiGlyph eGlyph, EUiButtonState eState, const char* szKey)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(kActionWidth, kActionHeight);
		// The plate covers (5, 7) to (55, 59), two pixels inside the background's socket of (3, 5)
		// to (57, 61). Change both rectangles together, or the picture no longer fits its socket.
		DrawGlyphButton(5, 7, kActionWidth - 10, kActionHeight - 12, eGlyph, eState);
		// A null key means that the button has no shortcut to show.
		if (szKey)
		{
			DrawKeyHint(5, 7, kActionWidth - 10, kActionHeight - 12, szKey, eState);
		}
		if (eState == eUiButtonInactive)
		{
			// A diagonal bar tells at a glance that the command is not available now.
			al_draw_line(12, kActionHeight - 12, kActionWidth - 12, 12, UiColour(20, 20, 22, 0.55f), 3.0f);
		}
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// Hovering borrows the selected look, so both images have the same size and differ only in
	// colours, border and halo.
	ALLEGRO_BITMAP* PaintChangeWeaponButton(bool bMouseOver)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(176, 32);
		DrawStatePlate(0, 0, 176, 32, 7, bMouseOver ? eUiButtonSelected : eUiButtonActive);
		DrawCentredText(14, bMouseOver ? UiRgb{255, 250, 220} : UiPalette::LabelBlue, 88, 16, "Change weapon");
		FinishCanvas(pCanvas);
		return pCanvas;
	}
}

// Each name needs its own entry, and a second assignment to the same name would replace the first.
// Only regen and mutate have an inactive picture, and only mine and build a selected one.
void AddButtonPainters(PainterTable& table)
{
	table["hud_main_button_background"] = []() { return PaintActionBackground(); };
	table["hud_main_unit_stats_active"] = []() { return PaintActionButton(eUiGlyphStats, eUiButtonActive, nullptr); };
	table["hud_main_unit_regen_active"] = []() { return PaintActionButton(eUiGlyphRegen, eUiButtonActive, nullptr); };
	table["hud_main_unit_regen_inactive"] = []() { return PaintActionButton(eUiGlyphRegen, eUiButtonInactive, nullptr); };
	table["hud_main_unit_mine_active"] = []() { return PaintActionButton(eUiGlyphMine, eUiButtonActive, "M"); };
	table["hud_main_unit_mine_selected"] = []() { return PaintActionButton(eUiGlyphMine, eUiButtonSelected, "M"); };
	table["hud_main_unit_build_active"] = []() { return PaintActionButton(eUiGlyphBuild, eUiButtonActive, "B"); };
	table["hud_main_unit_build_selected"] = []() { return PaintActionButton(eUiGlyphBuild, eUiButtonSelected, "B"); };
	table["hud_main_unit_mutate_active"] = []() { return PaintActionButton(eUiGlyphMutate, eUiButtonActive, nullptr); };
	table["hud_main_unit_mutate_inactive"] = []() { return PaintActionButton(eUiGlyphMutate, eUiButtonInactive, nullptr); };
	table["screen_button_changeweapon"] = []() { return PaintChangeWeaponButton(false); };
	table["screen_button_changeweapon_mouseover"] = []() { return PaintChangeWeaponButton(true); };
}
