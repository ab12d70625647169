#pragma once
#include "tools/assetgen/ui/Icons.h"
#include "tools/assetgen/ui/UiDrawing.h"

// How a button shows what it can do: active = bright, inactive = greyed,
// selected = highlighted border, error = red.
enum EUiButtonState
{
	eUiButtonActive,
	eUiButtonInactive,
	eUiButtonSelected,
	eUiButtonError
};

struct UiButtonLook
{
	UiRgb top;
	UiRgb bottom;
	UiRgb border;
	UiRgb glyph;
	UiRgb accent;
	float fBorderWidth;
};

UiButtonLook GetButtonLook(EUiButtonState eState);

// A rounded plate in the look of the state.
void DrawStatePlate(float x, float y, float w, float h, float fRadius, EUiButtonState eState);
// A plate with a command glyph centred on it.
void DrawGlyphButton(float x, float y, float w, float h, EUiGlyph eGlyph, EUiButtonState eState);
// A small key hint in the lower right corner of a button.
void DrawKeyHint(float x, float y, float w, float h, const char* szKey, EUiButtonState eState);
