/*
 * Builds simple shaded shapes for the world painters from the canvas's fill and blend calls. The
 * floor shapes and pads are centred on the shared foot point, while glows, boxes and cylinders
 * take their own position. Solid shapes are layered from back to front, so the order of the calls
 * decides which face covers which.
 */
#include "tools/assetgen/PaintHelpers.h"

#include <cctype>
#include <algorithm>
#include <cmath>

#include "tools/assetgen/TileGeometry.h"

int TrailingNumber(const std::string& name, int fallback)
{
	size_t end = name.size();
	size_t start = end;
	// Walks back over the digits: "crate12" gives 12, while "crate12_b" ends in a letter and gives
	// the fallback.
	while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])))
		--start;
	if (start == end)
		return fallback;
	return std::atoi(name.c_str() + start);
}

void DrawFootShadow(CCanvas& canvas, float rx, float ry)
{
	canvas.FillEllipse(kFootX, kFootY, rx, ry, RgbaFromBytes(0, 0, 0, 70));
}

namespace
{
// Distance from the foot point, 0 at the centre and 1 on the edge of the 64 x 32 top face. Scale 1
// matches IsInsideTopDiamond moved down 40 rows.
float DiamondDistance(int x, int y)
{
	return std::fabs(x + 0.5f - kFootX) / 32.0f + std::fabs(y + 0.5f - kFootY) / 16.0f;
}
}

void FillFloorDiamond(CCanvas& canvas, float scale, const Rgba& colour)
{
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
			if (DiamondDistance(x, y) <= scale)
				canvas.Blend(x, y, colour);
}

void DrawFloorDiamondRing(CCanvas& canvas, float scale, float thickness, const Rgba& colour)
{
	// Thickness is measured vertically, where 16 px is one unit: 2 px at scale 1 gives an inner
	// edge of 0.875. The inner edge is left out, so a diamond filled to it does not overlap the
	// ring.
	const float inner = scale - thickness / 16.0f;
	for (int y = 0; y < canvas.Height(); ++y)
		for (int x = 0; x < canvas.Width(); ++x)
		{
			const float d = DiamondDistance(x, y);
			if (d <= scale && d > inner)
				canvas.Blend(x, y, colour);
		}
}

void DrawGlow(CCanvas& canvas, float cx, float cy, float radius, const Rgba& colour)
{
	for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
		for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x)
		{
			const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
			const float d = std::sqrt(dx * dx + dy * dy) / radius;
			if (d >= 1.0f)
				continue;
			// Rounds the fade down to quarters: d = 0.3 gives band 0.5, so 30% white and 0.625 of
			// the colour's alpha.
			const float band = std::floor((1.0f - d) * 4.0f) / 4.0f;
			canvas.Blend(x, y, WithAlpha(Mix(colour, RgbaFromBytes(255, 255, 255), band * 0.6f), colour.a * (0.25f + 0.75f * band)));
		}
}

void DrawIsoBox(CCanvas& canvas, float cx, float footY, float hw, float h, const Rgba& colour)
{
	const float top = footY - h;
	// Half the height of the 2:1 diamond. With hw 8 and h 10 the front corner lies 4 px below
	// footY and the back corner 14 px above it.
	const float q = hw * 0.5f;
	canvas.FillPolygon({{cx - hw, top}, {cx, top + q}, {cx, footY + q}, {cx - hw, footY}}, Shade(colour, 0.75f));
	canvas.FillPolygon({{cx, top + q}, {cx + hw, top}, {cx + hw, footY}, {cx, footY + q}}, Shade(colour, 0.55f));
	canvas.FillPolygon({{cx - hw, top}, {cx, top - q}, {cx + hw, top}, {cx, top + q}}, colour);
}

void DrawCylinder(CCanvas& canvas, float cx, float footY, float rx, float h, const Rgba& colour)
{
	const float ry = rx * 0.5f;
	canvas.FillEllipse(cx, footY, rx, ry, Shade(colour, 0.6f));
	for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x)
	{
		const float u = (x + 0.5f - cx) / rx;
		if (u < -1.0f || u > 1.0f)
			continue;
		// Lit from the left: bright on the left third, dark on the right.
		const float light = 0.95f - 0.4f * (u + 1.0f) * 0.5f + (u < -0.4f && u > -0.75f ? 0.12f : 0.0f);
		const float dy = ry * std::sqrt(std::max(0.0f, 1.0f - u * u));
		// Each column ends on the front curve of the base; the top ellipse drawn afterwards covers
		// the straight upper ends.
		for (int y = static_cast<int>(footY - h - dy); y <= static_cast<int>(footY + dy); ++y)
			if (y + 0.5f >= footY - h && y + 0.5f <= footY + dy)
				canvas.Blend(x, y, Shade(colour, light));
	}
	canvas.FillEllipse(cx, footY - h, rx, ry, Shade(colour, 1.12f));
}

void DrawPad(CCanvas& canvas, float rx, const Rgba& colour, const Rgba& rim)
{
	// The darker ellipse lies 2 px below the main one and shows as the pad's front edge.
	canvas.FillEllipse(kFootX, kFootY + 1.0f, rx, rx * 0.5f, Shade(colour, 0.6f));
	canvas.FillEllipse(kFootX, kFootY - 1.0f, rx, rx * 0.5f, colour);
	canvas.DrawEllipseRing(kFootX, kFootY - 1.0f, rx - 1.0f, rx * 0.5f - 1.0f, 1.5f, rim);
}
