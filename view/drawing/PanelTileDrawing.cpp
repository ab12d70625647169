// The bare tiles and pictures the HUD, the build cards and the dialogs draw,
// through the world renderer's own drawing.
#include "view/IsometricView.h"
#include "view/drawing/TileLook.h"

// Gathers the loose arguments into a TileLook so that panels and world blocks share one set of
// drawing rules. Brightness 255 draws the faces unshaded, and an opacity other than 1 replaces
// both the see-through opacity and the light.
void CIsometricView::DrawTile(EBlockType type, int x, int y, bool bTop, bool bLeft, bool bRight, bool bEdgeLeft,
                              bool bEdgeRight, bool bEdgeLeftBottom, bool bEdgeRightBottom, bool bLeftSkyLit,
                              bool bRightSkyLit, uint32_t crackLevel, uint32_t brightness, bool bSeeThrough,
                              bool bHidden, bool bHighlight, bool bMiningFlash, float opacity)
{
	TileLook look;
	look.eType = type;
	look.bTop = bTop;
	look.bLeft = bLeft;
	look.bRight = bRight;
	look.bEdgeUpLeft = bEdgeLeft;
	look.bEdgeUpRight = bEdgeRight;
	look.bEdgeDownLeft = bEdgeLeftBottom;
	look.bEdgeDownRight = bEdgeRightBottom;
	look.bLeftSunlit = bLeftSkyLit;
	look.bRightSunlit = bRightSkyLit;
	look.uiCrackLevel = crackLevel;
	look.uiBrightness = brightness;
	look.bSeeThrough = bSeeThrough;
	look.bHidden = bHidden;
	look.bHighlight = bHighlight;
	look.bMiningFlash = bMiningFlash;
	look.fOpacity = opacity;
	// The TileLook argument selects the other overload, so this is no recursion.
	DrawTile(look, x, y);
}

// The engine argument is ignored; the call passes everything else on, in the same order, to the
// overload without it.
void CIsometricView::DrawEntityGraphic(CKelvraEngine*, uint32_t graphic, int x, int y, bool bMiningFlash,
                                       float opacity, uint32_t brightness)
{
	DrawEntityGraphic(graphic, x, y, bMiningFlash, opacity, brightness);
}
