#pragma once
#include "tools/assetgen/ui/UiDrawing.h"

// The resources in the game's resource order.
enum EUiResource
{
	eUiResourceBiomass,
	eUiResourceDirt,
	eUiResourceSand,
	eUiResourceIce,
	eUiResourceStone,
	eUiResourceMinerals,
	eUiResourceRareMinerals,
	eUiResourceCount
};

UiRgb GetResourceColour(EUiResource eResource);

// Glyphs drawn into a square box of side s whose top-left corner is (x, y).
void DrawResourceGlyph(EUiResource eResource, float x, float y, float s);
void DrawPowerCoreGlyph(float x, float y, float s, bool bWarning);

// The alien unit kinds as the player knows them.
enum EUiAlienKind
{
	eUiAlienWorker,
	eUiAlienScout,
	eUiAlienWarrior,
	eUiAlienEngineer
};

// A head-and-shoulders picture of an alien of the kind, filling the box.
void DrawAlienBust(EUiAlienKind eKind, float x, float y, float w, float h);

// Single-colour command glyphs in a square box, used on HUD buttons.
enum EUiGlyph
{
	eUiGlyphStats,
	eUiGlyphRegen,
	eUiGlyphMine,
	eUiGlyphBuild,
	eUiGlyphMutate,
	eUiGlyphPause,
	eUiGlyphPlay,
	eUiGlyphNextUnit,
	eUiGlyphNextCombat,
	eUiGlyphNextIdle,
	eUiGlyphCentreSelection,
	eUiGlyphCentreCore,
	eUiGlyphLayerUp,
	eUiGlyphLayerDown
};

void DrawCommandGlyph(EUiGlyph eGlyph, float x, float y, float s, UiRgb colour, UiRgb accent);

