// The hover and preview boxes under the mouse and the markers over selected
// units, targets and pending work.
#include <cmath>

#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"

namespace
{
const Rgba kCyan = RgbaFromBytes(120, 240, 255);
const Rgba kRed = RgbaFromBytes(255, 60, 50);
const Rgba kGreen = RgbaFromBytes(110, 255, 120);
const Rgba kOrange = RgbaFromBytes(255, 170, 40);

// The air cell above the block, as a wire cube on the 64 x 72 canvas: its
// top diamond spans y 0..32 and its bottom diamond y 40..72.
const Point2 kTop[4] = {{32, 0}, {63, 16}, {32, 31}, {0, 16}};
// Both arrays go back, right, front, left, and each bottom corner is its top corner moved down by
// 40. Equal indexes therefore form a vertical edge, which the drawing code below relies on.
const Point2 kBottom[4] = {{32, 40}, {63, 56}, {32, 71}, {0, 56}};

// The corners name whole pixels; adding 0.5 runs the line through their centres.
void Edge(CCanvas& c, const Point2& a, const Point2& b, const Rgba& colour, float width = 1.6f)
{
	c.DrawLine(a.x + 0.5f, a.y + 0.5f, b.x + 0.5f, b.y + 0.5f, width, colour);
}

// The five edges that meet the back corners (index 0), faint so that they recede. FrontHalf draws
// the other seven of the cube's twelve.
void BackHalf(CCanvas& c, const Rgba& colour)
{
	const Rgba faint = WithAlpha(colour, 0.55f);
	Edge(c, kTop[3], kTop[0], faint);
	Edge(c, kTop[0], kTop[1], faint);
	Edge(c, kBottom[3], kBottom[0], faint);
	Edge(c, kBottom[0], kBottom[1], faint);
	Edge(c, kTop[0], kBottom[0], faint);
	// A faint floor tint inside the bottom diamond.
	FillFloorDiamond(c, 0.95f, WithAlpha(colour, 0.18f));
}

// Draws the edges nearest the viewer at full strength. The bright dots leave out the two back
// corners.
void FrontHalf(CCanvas& c, const Rgba& colour)
{
	Edge(c, kTop[3], kTop[2], colour);
	Edge(c, kTop[2], kTop[1], colour);
	Edge(c, kBottom[3], kBottom[2], colour);
	Edge(c, kBottom[2], kBottom[1], colour);
	Edge(c, kTop[3], kBottom[3], colour);
	Edge(c, kTop[1], kBottom[1], colour);
	Edge(c, kTop[2], kBottom[2], colour);
	// Bright corners.
	for (const Point2& p : {kTop[1], kTop[2], kTop[3], kBottom[1], kBottom[2], kBottom[3]})
		c.FillEllipse(p.x + 0.5f, p.y + 0.5f, 2.0f, 2.0f, Mix(colour, RgbaFromBytes(255, 255, 255), 0.5f));
}

// The colour applies to the two strokes of the head; the handle keeps its own brown.
void Pickaxe(CCanvas& c, float cx, float cy, const Rgba& colour)
{
	c.DrawLine(cx - 6.0f, cy + 7.0f, cx + 5.0f, cy - 4.0f, 2.0f, RgbaFromBytes(150, 100, 60));
	c.DrawLine(cx - 2.0f, cy - 8.0f, cx + 6.0f, cy - 6.0f, 2.5f, colour);
	c.DrawLine(cx + 6.0f, cy - 6.0f, cx + 9.0f, cy + 2.0f, 2.5f, colour);
}

// The size is half the length of an arm. For cx = 32 and size 6 the horizontal bar goes from 26 to
// 38, and the vertical one from 30 to 33 after the cut to whole pixels.
void Plus(CCanvas& c, float cx, float cy, float size, const Rgba& colour)
{
	c.FillRect(static_cast<int>(cx - 1.5f), static_cast<int>(cy - size), static_cast<int>(cx + 1.5f), static_cast<int>(cy + size), colour);
	c.FillRect(static_cast<int>(cx - size), static_cast<int>(cy - 1.5f), static_cast<int>(cx + size), static_cast<int>(cy + 1.5f), colour);
}

// The kind is the file name after "mouse_selectionbox_" and must match whole; an unknown one gives
// an empty result.
std::optional<CCanvas> PaintSelectionBox(const std::string& kind)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	if (kind == "background")
		BackHalf(c, kCyan);
	else if (kind == "error_background")
		BackHalf(c, kRed);
	else if (kind == "foreground")
		FrontHalf(c, kCyan);
	else if (kind == "error_foreground")
		FrontHalf(c, kRed);
	else if (kind == "error_top")
	{
		// The cell above is taken: a red top with a cross.
		FrontHalf(c, kRed);
		c.FillPolygon({kTop[0], kTop[1], kTop[2], kTop[3]}, WithAlpha(kRed, 0.35f));
		c.DrawLine(24, 10, 40, 22, 2.5f, kRed);
		c.DrawLine(40, 10, 24, 22, 2.5f, kRed);
	}
	else if (kind == "error")
	{
		// Both halves in one picture, unlike the error_background and error_foreground pair.
		FrontHalf(c, kRed);
		BackHalf(c, kRed);
		c.DrawLine(22, 28, 42, 44, 3.0f, kRed);
		c.DrawLine(42, 28, 22, 44, 3.0f, kRed);
	}
	else if (kind == "build")
	{
		// A ghost block with a plus.
		c.FillPolygon({kTop[0], kTop[1], kTop[2], kTop[3]}, WithAlpha(kGreen, 0.35f));
		// Top, left and right faces get falling alphas (0.35, 0.25, 0.18), which makes the ghost
		// read as a solid block.
		c.FillPolygon({kTop[3], kTop[2], kBottom[2], kBottom[3]}, WithAlpha(kGreen, 0.25f));
		c.FillPolygon({kTop[2], kTop[1], kBottom[1], kBottom[2]}, WithAlpha(kGreen, 0.18f));
		FrontHalf(c, kGreen);
		Plus(c, 32, 16, 6, RgbaFromBytes(230, 255, 230));
	}
	else if (kind == "mine_top")
	{
		FrontHalf(c, kOrange);
		c.FillPolygon({kTop[0], kTop[1], kTop[2], kTop[3]}, WithAlpha(kOrange, 0.3f));
		Pickaxe(c, 30, 16, RgbaFromBytes(220, 226, 236));
	}
	else if (kind == "mine_floortile")
	{
		DrawFloorDiamondRing(c, 1.0f, 2.5f, kOrange);
		FillFloorDiamond(c, 0.95f, WithAlpha(kOrange, 0.2f));
		Pickaxe(c, 30, 52, RgbaFromBytes(220, 226, 236));
	}
	else if (kind == "crosshairs")
	{
		// Centred on (32, 44). The four bars run from 10 to 20 pixels off the centre and so cross
		// the outer ring at 14.
		c.DrawEllipseRing(32, 44, 14, 14, 2.0f, kRed);
		c.DrawEllipseRing(32, 44, 5, 5, 1.5f, kRed);
		c.FillRect(31, 24, 33, 34, kRed);
		c.FillRect(31, 54, 33, 64, kRed);
		c.FillRect(12, 43, 22, 45, kRed);
		c.FillRect(42, 43, 52, 45, kRed);
	}
	else if (kind == "light")
	{
		// A column of small markers falling from the cursor cell.
		for (int k = 0; k < 7; ++k)
		{
			// Seven marks from y = 4 to 64; on the way down they narrow from 3.0 to 1.8 and fade
			// from 0.9 to 0.3.
			const float y = 4.0f + k * 10.0f;
			c.FillEllipse(32, y, 3.0f - k * 0.2f, 1.5f, WithAlpha(kCyan, 0.9f - k * 0.1f));
		}
	}
	else
		return std::nullopt;
	return c;
}

// Marker over a unit: 64 x 40, the glyph in the lower part, bobbing over
// frames 1..3.
CCanvas PaintUnitMarker(const Rgba& colour, int frame, bool large, bool target)
{
	CCanvas c(kSpriteWidth, 40);
	// Frames 1, 2 and 3 put cy at 28, 30 and 32.
	const float bob = (frame - 1) * 2.0f;
	const float cy = 28.0f + bob;
	if (target)
	{
		// The ring closes in on the target, from 9 x 5 in frame 1 to 7 x 4 in frame 3.
		c.DrawEllipseRing(32, cy - 2.0f, 9.0f - (frame - 1), 5.0f - (frame - 1) * 0.5f, 2.0f, colour);
		c.DrawLine(32, cy - 12.0f, 32, cy - 6.0f, 2.0f, colour);
		c.DrawLine(20, cy - 2.0f, 24, cy - 2.0f, 2.0f, colour);
		c.DrawLine(40, cy - 2.0f, 44, cy - 2.0f, 2.0f, colour);
	}
	else
	{
		const float w = large ? 10.0f : 7.0f, h = large ? 10.0f : 7.0f;
		c.FillPolygon({{32 - w, cy - h}, {32 + w, cy - h}, {32, cy + 2.0f}}, colour);
		c.FillPolygon({{32 - w * 0.5f, cy - h}, {32 + w * 0.2f, cy - h}, {32 - w * 0.15f, cy - h * 0.3f}},
			Mix(colour, RgbaFromBytes(255, 255, 255), 0.5f));
	}
	// Comes last so that the dark rim goes round the finished glyph.
	c.AddOutline(RgbaFromBytes(10, 20, 10));
	return c;
}

// Any kind other than "move" and "mine" is drawn as the build marker.
CCanvas PaintWorkMarker(const std::string& kind, int frame)
{
	CCanvas c(kSpriteWidth, kSpriteHeight);
	// 0, 0.08 and 0.16 for frames 1 to 3. The move marker's outer ring thus widens from 0.5 to
	// 0.82 of the floor diamond and its inner one from 0.2 to 0.36.
	const float grow = (frame - 1) * 0.08f;
	if (kind == "move")
	{
		DrawFloorDiamondRing(c, 0.5f + grow * 2.0f, 2.0f, kGreen);
		DrawFloorDiamondRing(c, 0.2f + grow, 1.5f, WithAlpha(kGreen, 0.7f));
	}
	else if (kind == "mine")
	{
		DrawFloorDiamondRing(c, 0.9f + grow * 0.5f, 2.0f, kOrange);
		// Climbs two pixels a frame, to y = 38, 36 and 34, as does the plus of the build marker.
		Pickaxe(c, 30, 40 - frame * 2.0f, RgbaFromBytes(230, 236, 246));
		c.AddOutline(RgbaFromBytes(30, 20, 10));
	}
	else
	{
		DrawFloorDiamondRing(c, 0.9f + grow * 0.5f, 2.0f, kCyan);
		Plus(c, 32, 40 - frame * 2.0f, 6, kCyan);
		c.AddOutline(RgbaFromBytes(10, 20, 30));
	}
	return c;
}
}

// Splits names into selection boxes, chosen by the rest of the name, and numbered markers, chosen
// by prefix. Names that fit neither give an empty result.
std::optional<CCanvas> PaintMarkerArt(const std::string& baseName)
{
	const std::string box = "mouse_selectionbox_";
	if (baseName.starts_with(box))
		return PaintSelectionBox(baseName.substr(box.size()));
	// Both parts are required: a "selected_" name without "_marker_" is turned away before its
	// frame number is read.
	if (!baseName.starts_with("selected_") || baseName.find("_marker_") == std::string::npos)
		return std::nullopt;
	const int frame = TrailingNumber(baseName, 1);
	if (baseName.starts_with("selected_entity_marker_"))
		return PaintUnitMarker(RgbaFromBytes(120, 255, 110), frame, true, false);
	if (baseName.starts_with("selected_groupentity_marker_"))
		return PaintUnitMarker(RgbaFromBytes(110, 200, 255), frame, false, false);
	if (baseName.starts_with("selected_target_marker_"))
		return PaintUnitMarker(kRed, frame, true, true);
	if (baseName.starts_with("selected_move_marker_"))
		return PaintWorkMarker("move", frame);
	if (baseName.starts_with("selected_mine_marker_"))
		return PaintWorkMarker("mine", frame);
	if (baseName.starts_with("selected_build_marker_"))
		return PaintWorkMarker("build", frame);
	return std::nullopt;
}
