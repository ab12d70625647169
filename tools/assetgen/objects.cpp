// World objects that stand on blocks: terrain details, crates, pads,
// consoles, plants, lights, silos, time orbs and the human base fittings.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"

namespace
{
const Rgba kOutline = RgbaFromBytes(22, 20, 26);
const Rgba kWhite = RgbaFromBytes(255, 255, 255);
const float kPi = 3.14159265f;

// Parsed name: variant (first number after the stem) and frame (second).
struct ObjectName
{
	// Stays 1 when the name holds no number. For objects that come in a single variant the
	// painters read this field as the animation frame.
	int iVariant = 1;
	// Stays 1 unless the name holds a second number.
	int iFrame = 1;
	bool bDestroyed = false;
	bool bLeft = false;
	bool bRight = false;
};

// Reads the name left after the painter's stem. "2_destroyed_03" gives variant 2, frame 3 and
// bDestroyed; third and later numbers are dropped. The words are found anywhere in the text and in
// any order.
ObjectName ParseObjectName(const std::string& rest)
{
	ObjectName name;
	name.bDestroyed = rest.find("destroyed") != std::string::npos;
	name.bLeft = rest.find("left") != std::string::npos;
	name.bRight = rest.find("right") != std::string::npos;
	std::vector<int> numbers;
	// No step in the loop header: a run of digits is consumed by the inner loop, any other
	// character by the else branch.
	for (size_t i = 0; i < rest.size();)
	{
		// The cast is needed because isdigit is undefined for negative char values.
		if (std::isdigit(static_cast<unsigned char>(rest[i])))
		{
			// Built digit by digit, so leading zeros have no effect: "03" gives 3.
			int value = 0;
			while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])))
				value = value * 10 + (rest[i++] - '0');
			numbers.push_back(value);
		}
		else
			++i;
	}
	if (!numbers.empty())
		name.iVariant = numbers[0];
	if (numbers.size() > 1)
		name.iFrame = numbers[1];
	return name;
}

CCanvas NewCanvas()
{
	return CCanvas(kSpriteWidth, kSpriteHeight);
}

// Adds the dark rim around what is on the canvas so far. Painters that want a glow or sparkle
// without a rim draw it after this call, so moving the call changes the look.
void Finish(CCanvas& c)
{
	c.AddOutline(kOutline);
}

// Irregular rock from overlapping balls.
void DrawRock(CCanvas& c, float cx, float footY, float size, const Rgba& colour, uint32_t seed, bool snow = false)
{
	// Three to five lumps for hash values below 1. The seed decides number, place and size, so one
	// seed gives the same rock each time.
	const int lumps = 3 + static_cast<int>(Hash01(1, 2, seed) * 3.0f);
	for (int k = 0; k < lumps; ++k)
	{
		const float ox = (Hash01(k, 3, seed) - 0.5f) * size * 1.2f;
		const float oy = -Hash01(k, 4, seed) * size * 0.6f;
		// Between 0.55 and 0.9 of the size. The centre sits 0.6 r above the foot and the ball is
		// 0.8 r high to each side, so an unshifted lump reaches 0.2 r below the foot line and
		// looks planted.
		const float r = size * (0.55f + 0.35f * Hash01(k, 5, seed));
		c.FillBall(cx + ox, footY - r * 0.6f + oy, r, r * 0.8f, colour);
	}
	if (snow)
		for (int y = 0; y < c.Height(); ++y)
			for (int x = 0; x < c.Width(); ++x)
			{
				// A solid pixel with nothing solid two rows above it belongs to the upper edge. If
				// a column starts at row 20, rows 20 and 21 both pass and turn white, and row 22
				// keeps the bluish tone. The scan covers the whole canvas, so anything solid drawn
				// before the rock would be capped as well.
				const Rgba p = c.Get(x, y);
				if (p.a > 0.5f && c.Get(x, y - 2).a < 0.5f)
				{
					c.Set(x, y, RgbaFromBytes(244, 248, 255));
					c.Set(x, y + 1, RgbaFromBytes(220, 232, 250));
				}
			}
}

// Leaves the outline to the entry in the painter table, which calls Finish afterwards.
void PaintGrass(CCanvas& c, const ObjectName& n, const Rgba& colour)
{
	const uint32_t seed = 77u + n.iVariant;
	// 15, 20 and 25 blades for variants 1 to 3. Higher variants also grow taller, and the variant
	// in the seed places them differently.
	const int blades = 10 + n.iVariant * 5;
	for (int k = 0; k < blades; ++k)
	{
		const float bx = kFootX + (Hash01(k, 1, seed) - 0.5f) * 36.0f;
		const float by = kFootY + (Hash01(k, 2, seed) - 0.5f) * 14.0f;
		const float h = 5.0f + Hash01(k, 3, seed) * (4.0f + n.iVariant * 2.0f);
		const float lean = (Hash01(k, 4, seed) - 0.5f) * 5.0f;
		c.DrawLine(bx, by, bx + lean, by - h, 1.2f, Shade(colour, 0.8f + 0.4f * Hash01(k, 5, seed)));
	}
}

void PaintTree(CCanvas& c, const ObjectName& n, bool snow)
{
	DrawFootShadow(c, 14.0f, 6.0f);
	const Rgba trunk = RgbaFromBytes(110, 74, 44);
	// 56, 60 and 64 pixels for variants 1 to 3.
	const float height = 52.0f + n.iVariant * 4.0f;
	if (n.bDestroyed)
		return;
	if (snow)
	{
		// Conifer: stacked triangles with snow on each tier.
		c.FillRect(kFootX - 2, kFootY - 10, kFootX + 2, kFootY, trunk);
		const Rgba needles = RgbaFromBytes(40, 96, 66);
		for (int tier = 0; tier < 3; ++tier)
		{
			// Tiers start (height - 10) / 3.5 apart but are (height - 10) / 2.2 tall, so each
			// overlaps the next. At height 56 that is 13.1 apart and 20.9 tall.
			const float base = kFootY - 8.0f - tier * (height - 10.0f) / 3.5f;
			// Half-widths 16, 12 and 8 from the bottom tier up.
			const float w = 16.0f - tier * 4.0f;
			const float top = base - (height - 10.0f) / 2.2f;
			c.FillPolygon({{kFootX - w, base}, {kFootX, top}, {kFootX + w, base}}, needles);
			c.FillPolygon({{kFootX - w * 0.55f, (base + top) * 0.5f + 2.0f}, {kFootX, top}, {kFootX + w * 0.4f, (base + top) * 0.5f}},
				RgbaFromBytes(236, 244, 255));
			c.FillPolygon({{kFootX + w * 0.1f, base}, {kFootX + w * 0.5f, (base + top) * 0.5f + 3.0f}, {kFootX + w, base}},
				Shade(needles, 0.7f));
		}
		Finish(c);
		return;
	}
	c.FillRect(kFootX - 2, static_cast<int>(kFootY - 22), kFootX + 3, kFootY, trunk);
	c.FillRect(kFootX + 1, static_cast<int>(kFootY - 22), kFootX + 3, kFootY, Shade(trunk, 0.7f));
	// Variants 2 and 3 have their own greens; any other number falls back to the first.
	const Rgba leaves = n.iVariant == 2 ? RgbaFromBytes(70, 150, 60) : (n.iVariant == 3 ? RgbaFromBytes(120, 160, 50) : RgbaFromBytes(56, 132, 56));
	const float top = kFootY - height;
	c.FillBall(kFootX - 7.0f, top + 22.0f, 11.0f, 10.0f, leaves);
	c.FillBall(kFootX + 8.0f, top + 20.0f, 10.0f, 9.0f, leaves);
	c.FillBall(kFootX, top + 12.0f, 12.0f, 11.0f, leaves);
	Finish(c);
}

void PaintStump(CCanvas& c, const ObjectName& n, bool snow)
{
	DrawFootShadow(c, 9.0f, 4.0f);
	DrawCylinder(c, kFootX, kFootY - 1.0f, 6.0f + n.iVariant, 6.0f + n.iVariant * 1.5f, RgbaFromBytes(118, 80, 48));
	// Repeats the height given to DrawCylinder above, so that the cut face lies on the rim. Change
	// the two together; variant 2 is 6 + 3 = 9 tall.
	const float topY = kFootY - 1.0f - (6.0f + n.iVariant * 1.5f);
	c.FillEllipse(kFootX, topY, 5.0f + n.iVariant, (5.0f + n.iVariant) * 0.5f, snow ? RgbaFromBytes(240, 246, 255) : RgbaFromBytes(200, 160, 110));
	if (!snow)
		c.DrawEllipseRing(kFootX, topY, 3.0f, 1.5f, 1.0f, RgbaFromBytes(150, 110, 70));
	Finish(c);
}

void PaintCactus(CCanvas& c, const ObjectName& n)
{
	DrawFootShadow(c, 9.0f, 4.0f);
	const Rgba green = RgbaFromBytes(70, 150, 70);
	// 30, 36 and 42 pixels for variants 1 to 3 when standing, 8, 10 and 12 for the broken stump.
	const float h = n.bDestroyed ? 6.0f + n.iVariant * 2.0f : 24.0f + n.iVariant * 6.0f;
	// Centred at half the height with half the height as radius, so the body spans exactly from
	// the foot to h.
	c.FillBall(kFootX, kFootY - h * 0.5f, 4.5f, h * 0.5f, green);
	if (!n.bDestroyed)
	{
		// Each arm is an upright ball beside the body plus a short thick line that joins it on.
		c.FillBall(kFootX - 8.0f, kFootY - h * 0.55f, 2.5f, 6.0f, green);
		c.DrawLine(kFootX - 8.0f, kFootY - h * 0.4f, kFootX - 2.0f, kFootY - h * 0.35f, 3.0f, green);
		// Variant 2 has only the left arm, and variant 3 alone carries the flower.
		if (n.iVariant != 2)
		{
			c.FillBall(kFootX + 8.0f, kFootY - h * 0.7f, 2.5f, 5.0f, green);
			c.DrawLine(kFootX + 8.0f, kFootY - h * 0.6f, kFootX + 2.0f, kFootY - h * 0.55f, 3.0f, green);
		}
		if (n.iVariant == 3)
			c.FillEllipse(kFootX, kFootY - h + 1.0f, 2.5f, 2.0f, RgbaFromBytes(250, 120, 170));
	}
	else
	{
		c.FillPolygon({{kFootX - 4.0f, kFootY - 8.0f}, {kFootX - 1.0f, kFootY - 12.0f}, {kFootX + 1.0f, kFootY - 9.0f},
						  {kFootX + 4.0f, kFootY - 13.0f}, {kFootX + 4.5f, kFootY - 6.0f}},
			green);
		c.FillBall(kFootX + 12.0f, kFootY, 6.0f, 3.0f, Shade(green, 0.8f));
	}
	for (int k = 0; k < 14; ++k)
		c.Set(static_cast<int>(kFootX - 4 + Hash01(k, 1, 5u + n.iVariant) * 9), static_cast<int>(kFootY - h + Hash01(k, 2, 5u + n.iVariant) * h),
			RgbaFromBytes(230, 230, 180));
	Finish(c);
}

void PaintCrate(CCanvas& c, const ObjectName& n)
{
	// Variants 1 and 2 are wood with darker planks, higher ones grey metal with yellow straps; the
	// band colour below uses the same limit.
	const Rgba wood = n.iVariant <= 2 ? RgbaFromBytes(176, 126, 70) : RgbaFromBytes(120, 128, 140);
	DrawFootShadow(c, 16.0f, 7.0f);
	if (n.bDestroyed)
	{
		// Scattered planks.
		for (int k = 0; k < 6; ++k)
		{
			const float x0 = kFootX - 14.0f + Hash01(k, 1, 9u + n.iVariant) * 24.0f;
			const float y0 = kFootY - 4.0f + Hash01(k, 2, 9u + n.iVariant) * 8.0f;
			c.DrawLine(x0, y0, x0 + 8.0f, y0 + (Hash01(k, 3, 9) - 0.5f) * 6.0f, 2.5f, Shade(wood, 0.8f + 0.3f * Hash01(k, 4, 9)));
		}
		Finish(c);
		return;
	}
	// Odd variants are the large crates, 14 half-width by 18 high, and even ones the small, 11 by
	// 14. Size and material thus vary independently over variants 1 to 4.
	const float hw = n.iVariant % 2 ? 14.0f : 11.0f;
	const float h = n.iVariant % 2 ? 18.0f : 14.0f;
	DrawIsoBox(c, kFootX, kFootY, hw, h, wood);
	// Plank bands / metal straps.
	const Rgba band = n.iVariant <= 2 ? Shade(wood, 0.6f) : RgbaFromBytes(230, 180, 40);
	const float top = kFootY - h;
	// Runs at half the height of both visible sides. The front edge lies hw / 2 lower than the
	// side corners, so on a large crate the strap drops 7 pixels on its way to the middle.
	c.DrawLine(kFootX - hw, top + h * 0.5f, kFootX, top + hw * 0.5f + h * 0.5f, 1.5f, band);
	c.DrawLine(kFootX, top + hw * 0.5f + h * 0.5f, kFootX + hw, top + h * 0.5f, 1.5f, Shade(band, 0.8f));
	// Crosses the lid from the middle of its back-left edge to the middle of its front-right edge.
	c.DrawLine(kFootX - hw * 0.5f, top - hw * 0.25f, kFootX + hw * 0.5f, top + hw * 0.25f, 1.2f, Shade(band, 1.1f));
	Finish(c);
}

// A round pad with a ring of lights: frame picks which light is lit.
void PaintPad(CCanvas& c, const Rgba& base, const Rgba& light, int frame, int frames, bool lit)
{
	// Draws the pad without an outline, and the painters that build on it add none either.
	DrawPad(c, 24.0f, base, Shade(base, 1.4f));
	c.FillEllipse(kFootX, kFootY - 1.0f, 14.0f, 7.0f, Shade(base, 0.8f));
	const int lights = 8;
	for (int k = 0; k < lights; ++k)
	{
		const float a = k * 2.0f * kPi / lights;
		const float lx = kFootX + std::cos(a) * 19.0f, ly = kFootY - 1.0f + std::sin(a) * 9.5f;
		// Lights whose index matches the frame modulo the frame count are on. With 4 frames, frame
		// 1 lights 0 and 4; with 8 a single light travels round. One frame or fewer turns all of
		// them on, and frame numbers beyond the count wrap.
		const bool on = lit && (frames <= 1 || (k % frames) == (frame - 1) % frames);
		// On an unlit pad the lamps are shaded by 0; on a lit one the waiting lamps stay at 45
		// percent.
		c.FillEllipse(lx, ly, 2.0f, 1.2f, on ? Mix(light, kWhite, 0.4f) : Shade(light, lit ? 0.45f : 0.0f));
	}
	if (lit)
	{
		// One sine wave over the animation, so the centre's pulse loops with the lights. The max
		// guards against a frame count of 0.
		const float glow = 0.5f + 0.5f * std::sin(frame * 2.0f * kPi / std::max(1, frames));
		c.FillEllipse(kFootX, kFootY - 1.0f, 9.0f, 4.5f, WithAlpha(light, 0.35f + 0.3f * glow));
	}
}

// Console: a block with a large screen on the face that looks left or right;
// the readout changes over the frames.
void PaintConsole(CCanvas& c, const Rgba& body, const Rgba& screen, bool faceLeft, int frame, float width, float height,
	bool destroyed, bool organic)
{
	DrawFootShadow(c, width + 4.0f, 6.0f);
	const float top = kFootY - height;
	// How far the front corner lies below the side corners: half the width, the slope of the 2:1
	// projection. facePoint uses it to keep the screen parallel to the box edges.
	const float q = width * 0.5f;
	if (organic)
	{
		// A chitin pedestal with a swollen crown.
		DrawIsoBox(c, kFootX, kFootY, width, height, body);
		// The crown hangs down over the upper part of the box, which is why v0 below starts an
		// organic screen lower.
		c.FillBall(kFootX, top, width * 0.85f, q * 1.1f, Shade(body, 1.1f));
		c.FillBall(kFootX + (faceLeft ? 4.0f : -4.0f), top - 2.0f, 3.0f, 2.0f, Mix(screen, kWhite, 0.3f));
	}
	else
		DrawIsoBox(c, kFootX, kFootY, width, height, body);
	// Screen on the face, as a point (u across, v down) of that face.
	auto facePoint = [&](float u, float v) {
		// On the left face u runs from the outer corner to the front edge, on the right face from
		// the front edge outwards, so u grows to the right on both. For width 14 and height 20,
		// (0.5, 0.5) on the left face is 7 pixels left of the foot and 3.5 + 10 = 13.5 below the
		// top.
		return faceLeft ? Point2{kFootX - width + u * width, top + u * q + v * height}
						: Point2{kFootX + u * width, top + q - u * q + v * height};
	};
	const float v0 = organic ? 0.25f : 0.15f, v1 = 0.65f;
	c.FillPolygon({facePoint(0.12f, v0), facePoint(0.88f, v0), facePoint(0.88f, v1), facePoint(0.12f, v1)},
		destroyed ? RgbaFromBytes(26, 24, 28) : Shade(screen, 0.35f));
	if (!destroyed)
	{
		// Changing readout rows and a blinking status light.
		for (int row = 0; row < 3; ++row)
		{
			// The length is hashed from row and frame, so the readout changes with the frame yet
			// comes out the same on each run. The third number gives alien and human screens
			// different patterns.
			const float len = 0.2f + 0.55f * Hash01(row, frame, organic ? 31 : 37);
			// A quarter, half and three quarters of the way down the screen.
			const float v = v0 + (v1 - v0) * (0.25f + row * 0.25f);
			const Point2 a = facePoint(0.2f, v), b = facePoint(0.2f + len, v);
			c.DrawLine(a.x, a.y, b.x, b.y, 1.0f, Mix(screen, kWhite, 0.35f));
		}
		const Point2 lamp = facePoint(0.5f, 0.82f);
		// Red in odd frames, green in even ones.
		c.FillEllipse(lamp.x, lamp.y, 1.5f, 1.5f, frame % 2 ? RgbaFromBytes(255, 80, 60) : RgbaFromBytes(80, 255, 120));
		Finish(c);
		const Point2 centre = facePoint(0.5f, (v0 + v1) * 0.5f);
		// Drawn after Finish, so the light spills over the outline and gets no rim of its own.
		DrawGlow(c, centre.x, centre.y, width * 0.8f, WithAlpha(screen, 0.25f));
		return;
	}
	// Broken: cracked screen, smoke and a spark.
	const Point2 a = facePoint(0.25f, v0 + 0.05f), b = facePoint(0.7f, v1 - 0.05f);
	c.DrawLine(a.x, a.y, b.x, b.y, 1.0f, RgbaFromBytes(120, 120, 120));
	// The smoke rises by one pixel a frame and swells as it goes.
	c.FillEllipse(kFootX + 2.0f, top - 4.0f - frame, 3.0f + frame, 2.0f + frame * 0.5f, RgbaFromBytes(60, 60, 60, 160));
	Finish(c);
	// Jumps along the screen with the frame: u is 0.55, 0.70 and 0.85 in frames 1 to 3.
	const Point2 spark = facePoint(0.4f + 0.15f * frame, 0.4f);
	DrawGlow(c, spark.x, spark.y, 2.5f, RgbaFromBytes(255, 220, 90));
}

void PaintJunglePlant(CCanvas& c, const ObjectName& n)
{
	DrawFootShadow(c, 12.0f, 5.0f);
	const Rgba leaf = RgbaFromBytes(40, 150, 90);
	if (n.bDestroyed)
	{
		// Five withered stalks fanned out from the foot, ten pixels to either side.
		for (int k = 0; k < 5; ++k)
			c.DrawLine(kFootX, kFootY, kFootX + (k - 2) * 5.0f, kFootY - 4.0f - Hash01(k, 1, 3) * 4.0f, 2.0f, RgbaFromBytes(110, 100, 50));
		Finish(c);
		return;
	}
	const int leaves = 4 + n.iVariant;
	for (int k = 0; k < leaves; ++k)
	{
		// Spreads the leaves from 18 to 162 degrees, left to right. With the five leaves of
		// variant 1 the middle one (k = 2) stands upright. A variant of 0 or more gives at least
		// four leaves, so the divisor is not 0.
		const float a = kPi * (0.1f + 0.8f * k / (leaves - 1));
		const float len = 12.0f + n.iVariant * 3.0f;
		const float tx = kFootX - std::cos(a) * len, ty = kFootY - 2.0f - std::sin(a) * len * 0.9f;
		// From the foot to the tip along one side and back along the other; the two middle points,
		// 6 pixels apart, give the blade its width.
		c.FillPolygon({{kFootX - 1.0f, kFootY - 1.0f}, {(kFootX + tx) * 0.5f - 3.0f, (kFootY + ty) * 0.5f}, {tx, ty},
						  {(kFootX + tx) * 0.5f + 3.0f, (kFootY + ty) * 0.5f - 2.0f}, {kFootX + 1.0f, kFootY - 1.0f}},
			Shade(leaf, 0.8f + 0.35f * Hash01(k, 2, n.iVariant)));
	}
	if (n.iVariant == 3)
		c.FillBall(kFootX, kFootY - 8.0f, 3.0f, 3.0f, RgbaFromBytes(240, 90, 60));
	Finish(c);
}

void PaintJungleTree(CCanvas& c, const ObjectName& n)
{
	DrawFootShadow(c, 14.0f, 6.0f);
	const Rgba bark = RgbaFromBytes(96, 78, 52);
	const float h = n.bDestroyed ? 14.0f : 34.0f + n.iVariant * 3.0f;
	// Odd variants lean right by 4 pixels, even ones left. The crown below is placed at the end of
	// the leaning trunk.
	const float lean = (n.iVariant % 2 ? 1.0f : -1.0f) * 4.0f;
	c.DrawLine(kFootX, kFootY - 1.0f, kFootX + lean, kFootY - h, 4.0f, bark);
	if (n.bDestroyed)
	{
		c.FillPolygon({{kFootX + lean - 3.0f, kFootY - h}, {kFootX + lean, kFootY - h - 4.0f}, {kFootX + lean + 3.0f, kFootY - h}}, bark);
		c.DrawLine(kFootX + 4.0f, kFootY + 1.0f, kFootX + 20.0f, kFootY - 3.0f, 3.5f, bark);
		Finish(c);
		return;
	}
	const Rgba frond = n.iVariant >= 4 ? RgbaFromBytes(30, 120, 80) : RgbaFromBytes(50, 150, 70);
	const float tx = kFootX + lean, ty = kFootY - h;
	for (int k = 0; k < 7; ++k)
	{
		// Adding the variant as radians turns the whole crown, so the variants do not share one
		// silhouette.
		const float a = k * 2.0f * kPi / 7.0f + n.iVariant;
		// The extra 6 lowers the tips to between 0 and 12 pixels below the crown's centre, which
		// makes the fronds droop.
		const float ex = tx + std::cos(a) * 17.0f, ey = ty + std::sin(a) * 6.0f + 6.0f;
		c.DrawLine(tx, ty, ex, ey, 3.5f, Shade(frond, 0.8f + 0.3f * Hash01(k, 1, n.iVariant)));
	}
	c.FillBall(tx, ty, 4.0f, 3.0f, Shade(frond, 1.1f));
	// Variants 2 and 5 bear fruit, drawn last so that it hangs in front of the fronds.
	if (n.iVariant == 2 || n.iVariant == 5)
		for (int k = 0; k < 3; ++k)
			c.FillBall(tx - 2.0f + k * 2.0f, ty + 3.0f, 1.8f, 1.8f, RgbaFromBytes(220, 180, 60));
	Finish(c);
}

void PaintFloorDecor(CCanvas& c, const ObjectName& n)
{
	// Leaf litter and moss lying flat on the block top.
	const uint32_t seed = 400u + n.iVariant;
	// An upper limit, not the number drawn: pieces that fall outside the floor diamond are
	// skipped, not placed again. No outline is added, which keeps the litter flat.
	for (int k = 0; k < 14 + n.iVariant * 3; ++k)
	{
		const float x = kFootX + (Hash01(k, 1, seed) - 0.5f) * 44.0f;
		const float y = kFootY + (Hash01(k, 2, seed) - 0.5f) * 20.0f;
		// Diamond distance from the foot, 1 on the edge of the block top. A piece at (20, 8)
		// scores 0.625 + 0.5 = 1.125 and is left out; the 0.85 limit keeps a margin for its size.
		if (std::fabs(x - kFootX) / 32.0f + std::fabs(y - kFootY) / 16.0f > 0.85f)
			continue;
		const Rgba colour = Hash01(k, 3, seed) < 0.5f ? RgbaFromBytes(60, 130, 60) : RgbaFromBytes(120, 110, 50);
		c.FillEllipse(x, y, 2.5f + Hash01(k, 4, seed) * 2.0f, 1.2f + Hash01(k, 5, seed), colour);
	}
}

void PaintSilo(CCanvas& c, const std::string& rest)
{
	const Rgba shell = RgbaFromBytes(118, 74, 156);
	DrawFootShadow(c, 18.0f, 7.0f);
	// Compares the whole rest of the name, unlike the word search in ParseObjectName.
	if (rest == "destroyed")
	{
		DrawCylinder(c, kFootX, kFootY - 1.0f, 15.0f, 10.0f, Shade(shell, 0.7f));
		c.FillPolygon({{kFootX - 15.0f, kFootY - 11.0f}, {kFootX - 10.0f, kFootY - 22.0f}, {kFootX - 4.0f, kFootY - 12.0f},
						  {kFootX + 3.0f, kFootY - 19.0f}, {kFootX + 8.0f, kFootY - 12.0f}, {kFootX + 15.0f, kFootY - 16.0f},
						  {kFootX + 15.0f, kFootY - 8.0f}},
			Shade(shell, 0.6f));
		Finish(c);
		return;
	}
	struct Fill
	{
		// Must equal the content's spelling in the file name, since it is matched with an
		// underscore after it.
		const char* szName;
		Rgba colour;
	};
	static const Fill fills[] = {{"biomass", RgbaFromBytes(90, 210, 70)}, {"dirt", RgbaFromBytes(140, 94, 56)},
		{"sand", RgbaFromBytes(230, 206, 120)}, {"stone", RgbaFromBytes(140, 140, 148)}, {"snow", RgbaFromBytes(200, 236, 250)},
		{"minerals", RgbaFromBytes(60, 220, 110)}, {"rareminerals", RgbaFromBytes(226, 60, 200)}};
	// Without a matching content the colour stays transparent and the percentage 0, so the silo is
	// drawn empty.
	Rgba content = RgbaFromBytes(0, 0, 0, 0);
	int percent = 0;
	int frame = 0;
	for (const Fill& fill : fills)
		if (rest.starts_with(std::string(fill.szName) + "_"))
		{
			content = fill.colour;
			// The first number is the fill percentage here, not a variant: "biomass_100_2" is the
			// second frame of a full silo, "biomass_50" a half-full one. The frame counts only at
			// 100.
			const ObjectName n = ParseObjectName(rest.substr(std::string(fill.szName).size()));
			percent = n.iVariant;
			frame = percent == 100 ? n.iFrame : 0;
		}
	// Organic tank: chitin base and ribs around a window showing the fill.
	const float bottom = kFootY - 2.0f, top = kFootY - 46.0f;
	DrawCylinder(c, kFootX, bottom, 16.0f, bottom - top, shell);
	const float wx0 = kFootX - 8.0f, wx1 = kFootX + 5.0f, wy0 = top + 6.0f, wy1 = bottom - 4.0f;
	c.FillRect(static_cast<int>(wx0), static_cast<int>(wy0), static_cast<int>(wx1), static_cast<int>(wy1), RgbaFromBytes(24, 20, 34));
	// The window is 34 pixels high, from 40 to 6 above the foot, so 50 percent fills the lower 17
	// rows.
	const float level = wy1 - (wy1 - wy0) * percent / 100.0f;
	for (int y = static_cast<int>(level); y < static_cast<int>(wy1); ++y)
		for (int x = static_cast<int>(wx0); x < static_cast<int>(wx1); ++x)
			c.Set(x, y, Shade(content, 0.85f + 0.25f * Hash01(x, y, 3) + (x < wx0 + 3 ? 0.15f : 0.0f)));
	// Level marks at a quarter, half and three quarters.
	for (int k = 1; k <= 3; ++k)
	{
		// Uses the same scale as the level, so a silo at 25 percent reaches the lowest mark.
		const int my = static_cast<int>(wy1 - (wy1 - wy0) * k / 4.0f);
		c.FillRect(static_cast<int>(wx1), my, static_cast<int>(wx1 + 3), my + 1, RgbaFromBytes(230, 220, 250));
	}
	c.DrawEllipseRing(kFootX, top + 4.0f, 16.0f, 7.0f, 2.0f, Shade(shell, 1.3f));
	if (percent == 100)
	{
		// Full: the top glows and pulses.
		c.FillEllipse(kFootX, top, 13.0f, 6.0f, Mix(content, kWhite, frame == 2 ? 0.55f : 0.25f));
		// Frame 2 is the bright half of the pulse, with a glow of 9 instead of 6 and a whiter top.
		DrawGlow(c, kFootX, top - 2.0f, frame == 2 ? 9.0f : 6.0f, WithAlpha(Mix(content, kWhite, 0.5f), 0.8f));
	}
	else
		c.FillEllipse(kFootX, top, 13.0f, 6.0f, Shade(shell, 0.55f));
	Finish(c);
}

// Day/night dial orb k of 16: a ring of 16 segments, the first k lit, and
// an orb that turns from sun yellow (day) to moon blue (night).
void PaintTimeOrb(CCanvas& c, int k, bool destroyed)
{
	DrawFootShadow(c, 10.0f, 4.0f);
	DrawCylinder(c, kFootX, kFootY - 1.0f, 6.0f, 14.0f, RgbaFromBytes(104, 70, 140));
	const float cx = kFootX, cy = kFootY - 32.0f;
	// Only the stand and two shards remain; k plays no part in this branch.
	if (destroyed)
	{
		c.FillBall(cx - 6.0f, kFootY - 4.0f, 5.0f, 3.0f, RgbaFromBytes(70, 70, 90));
		c.FillBall(cx + 7.0f, kFootY - 2.0f, 4.0f, 2.5f, RgbaFromBytes(70, 70, 90));
		Finish(c);
		return;
	}
	const float t = (k - 1) / 15.0f;
	// Steps 1 to 8 are day, 9 to 16 night.
	const bool night = k > 8;
	// Each half blends over its own eight steps: (k - 1) / 7 goes from 0 at step 1 to 1 at step 8,
	// (k - 9) / 7 likewise from 9 to 16. The colour therefore jumps from orange to light blue
	// between steps 8 and 9.
	const Rgba orb = night ? Mix(RgbaFromBytes(120, 140, 255), RgbaFromBytes(40, 50, 140), (k - 9) / 7.0f)
						   : Mix(RgbaFromBytes(255, 230, 90), RgbaFromBytes(255, 130, 50), (k - 1) / 7.0f);
	c.FillBall(cx, cy, 11.0f, 11.0f, orb);
	for (int s = 0; s < 16; ++s)
	{
		// Starts at the top and runs clockwise, because y grows downwards: segment 4 is at three
		// o'clock.
		const float a = -kPi / 2.0f + s * 2.0f * kPi / 16.0f;
		const float sx = cx + std::cos(a) * 15.0f, sy = cy + std::sin(a) * 15.0f;
		const bool lit = s < k;
		// A lit segment keeps the colour of its own half, so at night the first eight stay yellow
		// while the blue ones fill up.
		c.FillEllipse(sx, sy, 1.8f, 1.8f, lit ? (s < 8 ? RgbaFromBytes(255, 220, 90) : RgbaFromBytes(140, 170, 255))
											 : RgbaFromBytes(50, 44, 60));
	}
	// A hand pointing to the current segment.
	const float a = -kPi / 2.0f + (k - 1) * 2.0f * kPi / 16.0f;
	// Points at segment k - 1, the last one lit. Its length of 9 keeps it inside the orb's radius
	// of 11.
	c.DrawLine(cx, cy, cx + std::cos(a) * 9.0f, cy + std::sin(a) * 9.0f, 1.5f, kWhite);
	(void)t;
	Finish(c);
}

void PaintHumanVat(CCanvas& c, const ObjectName& n, bool empty, bool destroyed)
{
	static const Rgba liquids[] = {RgbaFromBytes(90, 220, 90), RgbaFromBytes(80, 180, 240), RgbaFromBytes(240, 140, 40),
		RgbaFromBytes(200, 80, 220)};
	const Rgba steel = RgbaFromBytes(130, 136, 148);
	DrawFootShadow(c, 16.0f, 7.0f);
	DrawCylinder(c, kFootX, kFootY - 1.0f, 13.0f, 6.0f, steel);
	if (destroyed)
	{
		c.FillPolygon({{kFootX - 12.0f, kFootY - 7.0f}, {kFootX - 8.0f, kFootY - 18.0f}, {kFootX - 3.0f, kFootY - 9.0f},
						  {kFootX + 4.0f, kFootY - 15.0f}, {kFootX + 12.0f, kFootY - 7.0f}},
			RgbaFromBytes(150, 190, 200, 180));
		c.FillEllipse(kFootX + 10.0f, kFootY + 2.0f, 9.0f, 3.0f, RgbaFromBytes(90, 200, 90, 160));
		Finish(c);
		return;
	}
	// Variants 1 to 4 pick the four liquids, and the mask wraps higher ones: 5 is green again. The
	// mask works because the table has exactly four entries.
	const Rgba liquid = liquids[(n.iVariant - 1) & 3];
	const float glassBottom = kFootY - 7.0f, glassTop = kFootY - 40.0f;
	for (int y = static_cast<int>(glassTop); y < static_cast<int>(glassBottom); ++y)
		for (int x = kFootX - 10; x < kFootX + 10; ++x)
		{
			// The top five rows stay clear glass above the liquid.
			const bool filled = !empty && y > glassTop + 5.0f;
			Rgba p = filled ? Shade(liquid, 0.8f + 0.2f * (x < kFootX - 5 ? 1.0f : 0.0f)) : RgbaFromBytes(170, 200, 210, 120);
			// A single bright column makes the flat rectangle look like a curved tank.
			if (x == kFootX - 8)
				p = Mix(p, kWhite, 0.6f);
			c.Blend(x, y, p);
		}
	if (!empty)
		for (int b = 0; b < 5; ++b)
		{
			const float bx = kFootX - 6.0f + Hash01(b, 1, n.iVariant) * 12.0f;
			// Each bubble climbs 7 pixels a frame and starts again after 26. A bubble with an
			// offset of 20 is at 27 in frame 1, which wraps to 1.
			const float by = glassBottom - 4.0f - std::fmod(Hash01(b, 2, n.iVariant) * 30.0f + n.iFrame * 7.0f, 26.0f);
			c.DrawEllipseRing(bx, by, 1.5f, 1.5f, 1.0f, Mix(liquid, kWhite, 0.6f));
		}
	// The lid goes on after the glass and covers its upper edge.
	DrawCylinder(c, kFootX, glassTop + 1.0f, 11.0f, 4.0f, steel);
	Finish(c);
}

void PaintBanner(CCanvas& c, const ObjectName& n, const Rgba& cloth)
{
	// Only "left" in the name flips the banner; "right" or neither flies to the right.
	const float dir = n.bLeft ? -1.0f : 1.0f;
	DrawFootShadow(c, 8.0f, 3.0f);
	c.FillRect(kFootX - 1, 8, kFootX + 2, kFootY, RgbaFromBytes(150, 150, 160));
	if (n.bDestroyed)
	{
		c.FillRect(kFootX - 1, 8, kFootX + 2, 30, RgbaFromBytes(0, 0, 0, 0));
		c.FillPolygon({{kFootX + 2.0f, kFootY - 2.0f}, {kFootX + 18.0f, kFootY + 1.0f}, {kFootX + 14.0f, kFootY + 5.0f}, {kFootX, kFootY + 2.0f}},
			RgbaFromBytes(100, 60, 60));
		Finish(c);
		return;
	}
	// The sign turns both the direction and the slope, so left and right banners lie on one line
	// that rises to the right: the outer top corner is at y = 6 on the right and 14 on the left.
	// The fourth point cuts the notch into the lower edge.
	c.FillPolygon({{kFootX + 1.0f, 10.0f}, {kFootX + 1.0f + dir * 16.0f, 10.0f - dir * 4.0f}, {kFootX + 1.0f + dir * 16.0f, 34.0f - dir * 4.0f},
					  {kFootX + 1.0f + dir * 8.0f, 30.0f - dir * 2.0f}, {kFootX + 1.0f, 34.0f}},
		cloth);
	// Emblem: a white chevron.
	c.DrawLine(kFootX + dir * 5.0f, 17.0f - dir * 1.0f, kFootX + dir * 9.0f, 22.0f - dir * 2.0f, 1.5f, kWhite);
	// The chevron shifts by the same quarter pixel per pixel as the cloth, so it follows the
	// slope.
	c.DrawLine(kFootX + dir * 9.0f, 22.0f - dir * 2.0f, kFootX + dir * 13.0f, 15.0f - dir * 3.0f, 1.5f, kWhite);
	Finish(c);
}

void PaintColumn(CCanvas& c, const ObjectName& n, bool light)
{
	const Rgba steel = RgbaFromBytes(140, 146, 158);
	DrawFootShadow(c, 12.0f, 5.0f);
	const float h = n.bDestroyed ? 14.0f : 60.0f;
	// Variants from 3 on are the slimmer columns.
	const float hw = n.iVariant >= 3 ? 7.0f : 9.0f;
	DrawIsoBox(c, kFootX, kFootY, hw + 2.0f, 5.0f, Shade(steel, 0.8f));
	// Stands on the 5 pixel base and is 5 shorter than h, so the column's total height is still h.
	DrawIsoBox(c, kFootX, kFootY - 5.0f, hw, h - 5.0f, steel);
	if (n.bDestroyed)
	{
		// A jagged rim over the broken shaft's top.
		c.FillPolygon({{kFootX - hw, kFootY - h}, {kFootX - 2.0f, kFootY - h - 6.0f}, {kFootX + 3.0f, kFootY - h - 2.0f}, {kFootX + hw, kFootY - h - 5.0f},
						  {kFootX + hw, kFootY - h + 2.0f}, {kFootX - hw, kFootY - h + 2.0f}},
			Shade(steel, 0.7f));
		c.FillBall(kFootX + 16.0f, kFootY + 1.0f, 5.0f, 2.5f, Shade(steel, 0.6f));
	}
	else
	{
		// Stripes or a lamp near the top.
		if (light)
			DrawGlow(c, kFootX + (n.iVariant == 2 ? hw * 0.5f : -hw * 0.5f), kFootY - h + 12.0f, 5.0f,
				n.iVariant == 2 ? RgbaFromBytes(180, 220, 255, 255) : RgbaFromBytes(255, 240, 180, 255));
		else if (n.iVariant == 2 || n.iVariant == 4)
			for (int k = 0; k < 3; ++k)
				c.DrawLine(kFootX - hw, kFootY - 18.0f - k * 4.0f, kFootX, kFootY - 18.0f - k * 4.0f + hw * 0.5f, 1.5f,
					RgbaFromBytes(230, 190, 40));
	}
	Finish(c);
}

void PaintAlarmLight(CCanvas& c, int k)
{
	// 01..03 one lamp, 04..06 the other; the brightness grows towards 03 and 04.
	const bool second = k >= 4;
	// Frames 1 to 6 give 1, 2, 3, 3, 2, 1: the first lamp brightens, then the second takes over at
	// full strength and dims.
	const int intensity = second ? 7 - k : k; // 1 dim .. 3 bright
	const Rgba housing = RgbaFromBytes(90, 94, 104);
	DrawFootShadow(c, 8.0f, 3.0f);
	c.FillRect(kFootX - 1, kFootY - 30, kFootX + 2, kFootY, housing);
	const float ly = kFootY - 34.0f;
	const Rgba lamp = second ? RgbaFromBytes(255, 150, 30) : RgbaFromBytes(255, 40, 30);
	c.FillBall(kFootX, ly, 5.0f, 5.0f, Shade(lamp, 0.45f + 0.2f * intensity));
	c.FillRect(kFootX - 6, static_cast<int>(ly + 4), kFootX + 7, static_cast<int>(ly + 6), housing);
	// The rim is added before the glow, which would otherwise be outlined too.
	c.AddOutline(kOutline);
	// Dim frames have no glow at all; intensities 2 and 3 get a radius of 14 and 18.
	if (intensity >= 2)
		DrawGlow(c, kFootX, ly, 6.0f + intensity * 4.0f, WithAlpha(lamp, 0.35f + 0.15f * intensity));
}

void PaintSensorPad(CCanvas& c, const std::string& rest)
{
	const bool alarm = rest.starts_with("alarm_");
	const bool disabled = rest.starts_with("disabled");
	const int k = TrailingNumber(rest, 1);
	const Rgba plate = RgbaFromBytes(112, 118, 130);
	DrawPad(c, 20.0f, plate, Shade(plate, 1.3f));
	c.FillEllipse(kFootX, kFootY - 1.0f, 6.0f, 3.0f, RgbaFromBytes(40, 44, 52));
	if (disabled)
	{
		// Frame 2 mirrors the line, so the dead pad flickers between two slants.
		const float flip = k == 2 ? -1.0f : 1.0f;
		c.DrawLine(kFootX - 5.0f * flip, kFootY - 3.0f, kFootX + 5.0f * flip, kFootY + 1.0f, 1.0f, RgbaFromBytes(160, 60, 50));
		Finish(c);
		return;
	}
	Rgba beam = RgbaFromBytes(90, 220, 255);
	// In the normal sweep the line moves on by 45 degrees a frame. Frames above 8 are shifted by
	// another 22.5, so a second round falls between the positions of the first: frame 1 is at 0
	// degrees, frame 9 at 22.5.
	float angle = 0.0f;
	if (alarm)
	{
		beam = RgbaFromBytes(255, 50, 40);
		// Frames 1 to 3 swing out to 0.9, 1.8 and 2.7 radians; frames 4 to 6 swing back through
		// 2.7, 1.8 and 0.9 on the opposite side, half a turn away.
		angle = (k <= 3 ? k : 7 - k) * 0.9f + (k > 3 ? kPi : 0.0f);
	}
	else
		angle = (k - 1) * 2.0f * kPi / 8.0f + (k > 8 ? kPi / 8.0f : 0.0f);
	// Sweeping scan line.
	const float ex = kFootX + std::cos(angle) * 17.0f, ey = kFootY - 1.0f + std::sin(angle) * 8.5f;
	c.DrawLine(kFootX, kFootY - 1.0f, ex, ey, 2.0f, WithAlpha(beam, 0.9f));
	Finish(c);
	// In an alarm the glow radius cycles through 6, 8 and 4; the normal sweep keeps it at 3.5.
	DrawGlow(c, kFootX, kFootY - 2.0f, alarm ? 4.0f + (k % 3) * 2.0f : 3.5f, WithAlpha(beam, 0.9f));
}

void PaintControlBankFamily(CCanvas& c, const std::string& stem, const ObjectName& n)
{
	// The look comes from the stem passed by the table entry, the numbers and left or right from
	// the parsed name.
	const bool human = stem.starts_with("sprite_human");
	const bool small = stem.find("smallconsole") != std::string::npos;
	const bool doubleBank = stem.find("doublebank") != std::string::npos;
	static const Rgba alienBodies[] = {RgbaFromBytes(118, 74, 156), RgbaFromBytes(84, 120, 150), RgbaFromBytes(70, 130, 90)};
	static const Rgba humanBodies[] = {RgbaFromBytes(128, 134, 146), RgbaFromBytes(100, 108, 124), RgbaFromBytes(140, 130, 110),
		RgbaFromBytes(90, 96, 110)};
	// Variant 0 would otherwise give the index -1. Large variants wrap round the palettes below:
	// human variant 5 has the first body colour again.
	const int variant = std::max(1, n.iVariant);
	const Rgba body = human ? humanBodies[(variant - 1) % 4] : alienBodies[(variant - 1) % 3];
	const Rgba screen = human ? RgbaFromBytes(90, 200, 255) : RgbaFromBytes(100, 255, 160);
	const int frame = n.bDestroyed ? n.iVariant : (doubleBank || small || human ? n.iFrame : n.iFrame);
	const float width = doubleBank ? 20.0f : (small ? 9.0f : 14.0f);
	const float height = small ? 12.0f : 20.0f;
	bool faceLeft = n.bLeft;
	if (doubleBank)
	{
		// The double bank is two consoles, the wide one facing left and one of 60 percent width
		// facing right, whatever side the name gives.
		PaintConsole(c, body, screen, true, frame, width, height, n.bDestroyed, !human);
		// The second console needs its own canvas because PaintConsole places everything at the
		// foot point and outlines the whole canvas; it is finished there and then laid over the
		// first, moved by (6, -2).
		CCanvas other = NewCanvas();
		// One frame ahead, so the two readouts differ and the status lights alternate.
		PaintConsole(other, body, screen, false, frame + 1, width * 0.6f, height, n.bDestroyed, !human);
		c.Draw(other, 6, -2);
		return;
	}
	PaintConsole(c, body, screen, faceLeft, frame, width, height, n.bDestroyed, !human);
}

void PaintOre(CCanvas& c, const std::string& rest)
{
	const bool reflection = rest.find("reflection") != std::string::npos;
	DrawFootShadow(c, 16.0f, 6.0f);
	// The fixed seed gives all ores the same base rock, so the normal and reflection pictures of a
	// crystal line up.
	DrawRock(c, kFootX, kFootY, 9.0f, RgbaFromBytes(120, 118, 124), 11);
	if (rest.starts_with("stone"))
	{
		DrawRock(c, kFootX + 8.0f, kFootY + 2.0f, 6.0f, RgbaFromBytes(140, 138, 144), 12);
		Finish(c);
		return;
	}
	// Only names starting with "rare" are pink; any other that is not stone is green.
	const Rgba crystal = rest.starts_with("rare") ? RgbaFromBytes(230, 60, 210) : RgbaFromBytes(60, 225, 110);
	struct Spike
	{
		// Offset from the foot, height, and half the width at the base.
		float x, h, w;
	};
	const Spike spikes[] = {{-7.0f, 16.0f, 3.5f}, {-1.0f, 24.0f, 4.5f}, {6.0f, 18.0f, 3.5f}, {11.0f, 11.0f, 3.0f}};
	for (const Spike& s : spikes)
	{
		const float bx = kFootX + s.x, by = kFootY - 4.0f;
		// The shoulders sit at 80 percent of the height, where the crystal starts to taper to its
		// point.
		c.FillPolygon({{bx - s.w, by}, {bx - s.w * 0.7f, by - s.h * 0.8f}, {bx, by - s.h}, {bx + s.w * 0.7f, by - s.h * 0.8f}, {bx + s.w, by}},
			crystal);
		// The right half again in a darker tone, which gives the flat shape an edge down the
		// middle.
		c.FillPolygon({{bx, by}, {bx, by - s.h}, {bx + s.w * 0.7f, by - s.h * 0.8f}, {bx + s.w, by}}, Shade(crystal, 0.7f));
	}
	Finish(c);
	if (reflection)
	{
		// The glint frame: a bright star on the tallest crystal.
		const float gx = kFootX - 2.0f, gy = kFootY - 24.0f;
		// The star sits 24 above the foot, 4 below the tip of the middle spike (base at 4, height
		// 24). These numbers are not taken from the spike table, so moving that spike means moving
		// the star.
		c.DrawLine(gx - 5.0f, gy, gx + 5.0f, gy, 1.0f, kWhite);
		c.DrawLine(gx, gy - 5.0f, gx, gy + 5.0f, 1.0f, kWhite);
		DrawGlow(c, gx, gy, 3.0f, kWhite);
	}
}

void PaintAlienPlant(CCanvas& c, const std::string& rest)
{
	const Rgba stalk = RgbaFromBytes(70, 160, 70);
	const Rgba bulb = RgbaFromBytes(150, 230, 80);
	if (rest.starts_with("stage"))
	{
		const int stage = TrailingNumber(rest, 1);
		DrawFootShadow(c, 4.0f + stage * 3.0f, 2.0f + stage);
		// 13, 20 and 27 pixels for stages 1 to 3.
		const float h = 6.0f + stage * 7.0f;
		c.DrawLine(kFootX, kFootY - 1.0f, kFootX, kFootY - h, 1.5f + stage * 0.5f, stalk);
		// One leaf per stage, alternating from the left, each 6 pixels above the last.
		for (int k = 0; k < stage; ++k)
		{
			const float side = k % 2 ? 1.0f : -1.0f;
			c.FillBall(kFootX + side * 5.0f, kFootY - 4.0f - k * 6.0f, 4.0f, 2.0f, stalk);
		}
		c.FillBall(kFootX, kFootY - h, 2.0f + stage * 1.5f, 2.0f + stage * 1.3f, bulb);
		Finish(c);
		return;
	}
	DrawFootShadow(c, 18.0f, 7.0f);
	if (rest.find("destroyed") != std::string::npos)
	{
		c.FillBall(kFootX, kFootY - 3.0f, 14.0f, 5.0f, RgbaFromBytes(90, 100, 50));
		c.FillBall(kFootX - 6.0f, kFootY - 6.0f, 4.0f, 3.0f, RgbaFromBytes(120, 110, 60));
		Finish(c);
		return;
	}
	// Biomass source: a bulb cluster; frames 1..7 release a spore puff.
	const int frame = TrailingNumber(rest, 0);
	for (int k = 0; k < 5; ++k)
	{
		const float a = k * 2.0f * kPi / 5.0f;
		c.FillBall(kFootX + std::cos(a) * 11.0f, kFootY - 4.0f + std::sin(a) * 4.0f, 6.0f, 4.0f, Shade(stalk, 0.9f));
	}
	// The bulb swells by 1.5, 3 and 4.5 in frames 1 to 3 and then sinks through 3, 2 and 1 to 0 in
	// frame 7, where the cycle can start again. Frame 0 is the resting picture.
	const float swell = frame > 0 && frame <= 3 ? frame * 1.5f : (frame > 3 ? (7 - frame) * 1.0f : 0.0f);
	c.FillBall(kFootX, kFootY - 16.0f, 10.0f + swell, 11.0f + swell, bulb);
	c.FillBall(kFootX - 3.0f, kFootY - 20.0f, 3.0f, 3.0f, Mix(bulb, kWhite, 0.5f));
	Finish(c);
	// The puff leaves at the bulb's fullest point and is drawn after the outline. From frame 3 to
	// 7 its radius grows from 5 to 25, it rises by 8 pixels and its alpha falls from 240 to 80.
	if (frame >= 3)
		for (int s = 0; s < 8; ++s)
		{
			const float a = s * 2.0f * kPi / 8.0f;
			const float r = (frame - 2) * 5.0f;
			c.FillEllipse(kFootX + std::cos(a) * r, kFootY - 28.0f + std::sin(a) * r * 0.6f - (frame - 3) * 2.0f, 1.8f, 1.8f,
				RgbaFromBytes(200, 255, 120, static_cast<int>(240 - (frame - 3) * 40)));
		}
}

void PaintTotem(CCanvas& c, const ObjectName& n)
{
	const Rgba wood = RgbaFromBytes(118, 74, 156);
	DrawFootShadow(c, 12.0f, 5.0f);
	if (n.bDestroyed)
	{
		DrawCylinder(c, kFootX, kFootY - 1.0f, 6.0f, 8.0f, Shade(wood, 0.7f));
		c.FillBall(kFootX + 12.0f, kFootY + 1.0f, 7.0f, 3.0f, Shade(wood, 0.6f));
		Finish(c);
		return;
	}
	DrawCylinder(c, kFootX, kFootY - 1.0f, 6.0f, 40.0f, wood);
	// Glowing green cross at the top, pulsing over the frames.
	const float glow = 0.4f + 0.3f * (n.iVariant - 1);
	// The first number of the name is the frame here: glow is 0.4, 0.7 and 1.0 for frames 1 to 3
	// and whitens the green by up to 40 percent.
	const Rgba green = Mix(RgbaFromBytes(60, 200, 90), kWhite, glow * 0.4f);
	const float cy = kFootY - 50.0f;
	// The two bars cross at cy; the one sideways stays within 7 pixels of the pole's axis, the
	// other reaches as far up and down.
	c.FillRect(kFootX - 2, static_cast<int>(cy - 7), kFootX + 3, static_cast<int>(cy + 8), green);
	c.FillRect(kFootX - 7, static_cast<int>(cy - 2), kFootX + 8, static_cast<int>(cy + 3), green);
	Finish(c);
	// The radius widens with the frame as well, from 10 to 14 over three frames.
	DrawGlow(c, kFootX, cy, 8.0f + n.iVariant * 2.0f, WithAlpha(green, 0.5f));
}

void PaintTransporter(CCanvas& c, int frame)
{
	// Four frames over eight lamps, so two opposite lamps are lit at a time.
	PaintPad(c, RgbaFromBytes(70, 90, 120), RgbaFromBytes(80, 230, 255), frame, 4, true);
	// Rising rings of light.
	for (int k = 0; k < 3; ++k)
	{
		// Three rings 14 apart fill the 42 pixel climb evenly. Ring 2 in frame 4 is at 28 + 16 =
		// 44 and has wrapped to 2.
		const float y = kFootY - 4.0f - std::fmod(k * 14.0f + frame * 4.0f, 42.0f);
		// Fades with height: 206 at the lowest point, 4 above the foot, and still above 58 just
		// before a ring wraps.
		c.DrawEllipseRing(kFootX, y, 12.0f, 6.0f, 1.5f, RgbaFromBytes(140, 240, 255, static_cast<int>(220 - (kFootY - y) * 3.5f)));
	}
}

void PaintMutationPad(CCanvas& c, int frame)
{
	PaintPad(c, RgbaFromBytes(96, 56, 130), RgbaFromBytes(230, 120, 255), frame, 5, true);
	// A double helix turning over the frames.
	for (int s = 0; s < 24; ++s)
	{
		// 24 steps of 1.6 pixels make a helix about 37 pixels tall.
		const float y = kFootY - 4.0f - s * 1.6f;
		for (int strand = 0; strand < 2; ++strand)
		{
			// The strands are half a turn apart. Five frames of 1.25 radians add up to 6.25,
			// almost a full turn of 6.28, so the loop closes without a visible jump; another frame
			// count needs another step.
			const float a = s * 0.5f + frame * 1.25f + strand * kPi;
			const float x = kFootX + std::sin(a) * 8.0f;
			// Tells the near side of the turn from the far side, which is drawn darker and
			// slightly transparent.
			const bool front = std::cos(a) > 0.0f;
			c.FillEllipse(x, y, 1.3f, 1.3f, front ? RgbaFromBytes(240, 170, 255) : RgbaFromBytes(140, 80, 170, 200));
		}
	}
}

// The caller passes destroyed from a comparison with the whole rest of the name; bDestroyed in n
// is not read here.
void PaintSensorPlatform(CCanvas& c, const ObjectName& n, bool destroyed)
{
	const Rgba chitin = RgbaFromBytes(110, 70, 150);
	DrawPad(c, 22.0f, Shade(chitin, 0.9f), Shade(chitin, 1.3f));
	if (destroyed)
	{
		c.DrawLine(kFootX - 4.0f, kFootY - 2.0f, kFootX + 10.0f, kFootY - 8.0f, 2.5f, Shade(chitin, 0.6f));
		c.FillBall(kFootX + 12.0f, kFootY - 8.0f, 4.0f, 3.0f, RgbaFromBytes(70, 60, 80));
		Finish(c);
		return;
	}
	c.DrawLine(kFootX, kFootY - 2.0f, kFootX, kFootY - 30.0f, 3.0f, chitin);
	// An eye on the stalk looking around.
	const float a = (n.iVariant - 1) * kPi / 2.0f;
	// A quarter turn a frame: the pupil looks right, down, left and up in frames 1 to 4. The
	// sideways shift is 3 pixels and the vertical one 1.5.
	const float ex = kFootX + std::cos(a) * 3.0f, ey = kFootY - 36.0f;
	c.FillBall(kFootX, ey, 8.0f, 7.0f, RgbaFromBytes(230, 220, 200));
	c.FillEllipse(ex, ey + std::sin(a) * 1.5f, 3.5f, 3.5f, RgbaFromBytes(40, 200, 180));
	c.FillEllipse(ex, ey + std::sin(a) * 1.5f, 1.5f, 1.5f, RgbaFromBytes(10, 20, 20));
	Finish(c);
	DrawGlow(c, kFootX, ey, 12.0f, RgbaFromBytes(80, 240, 220, 70));
}

void PaintExplosive(CCanvas& c, const ObjectName& n, bool proximity)
{
	DrawFootShadow(c, 9.0f, 4.0f);
	// These names carry only a frame, which the parser stores as the variant.
	const int frame = n.iVariant;
	if (proximity)
	{
		DrawCylinder(c, kFootX, kFootY - 1.0f, 9.0f, 4.0f, RgbaFromBytes(100, 70, 130));
		c.FillBall(kFootX, kFootY - 6.0f, 4.0f, 2.5f, RgbaFromBytes(130, 90, 160));
		Finish(c);
		static const float radius[] = {2.0f, 3.5f, 5.5f, 4.5f};
		// The mask maps frames 1 to 4 onto the four radii and wraps later ones.
		const float r = radius[(frame - 1) & 3];
		// Maps the radii 2.0 .. 5.5 onto 0 .. 1, so the light is brightest when it is largest. The
		// constants 2.0 and 3.5 follow from the smallest and largest entry of the table.
		DrawGlow(c, kFootX, kFootY - 7.0f, r, Mix(RgbaFromBytes(120, 30, 20), RgbaFromBytes(255, 60, 40), (r - 2.0f) / 3.5f));
		return;
	}
	// 0, 0.8, 1.5 and 0.4 for frames 1 to 4; any other frame stays at rest. The body and the glow
	// use the same value and so pulse together.
	const float swell = frame == 3 ? 1.5f : (frame == 2 ? 0.8f : (frame == 4 ? 0.4f : 0.0f));
	c.FillBall(kFootX, kFootY - 9.0f, 8.0f + swell, 9.0f + swell, RgbaFromBytes(150, 70, 60));
	for (int k = -1; k <= 1; ++k)
		c.DrawLine(kFootX + k * 4.0f, kFootY - 16.0f, kFootX + k * 5.0f, kFootY - 3.0f, 1.2f, RgbaFromBytes(230, 160, 60));
	Finish(c);
	DrawGlow(c, kFootX, kFootY - 10.0f, 3.0f + swell * 2.0f, RgbaFromBytes(255, 200, 80, 200));
}

void PaintLight(CCanvas& c, bool human, const ObjectName& n)
{
	DrawFootShadow(c, 7.0f, 3.0f);
	if (human)
	{
		c.FillRect(kFootX - 1, kFootY - (n.bDestroyed ? 12 : 38), kFootX + 2, kFootY, RgbaFromBytes(110, 114, 124));
		if (!n.bDestroyed)
		{
			c.FillRect(kFootX - 5, kFootY - 42, kFootX + 6, kFootY - 37, RgbaFromBytes(70, 74, 84));
			Finish(c);
			DrawGlow(c, kFootX, kFootY - 36.0f, 8.0f, RgbaFromBytes(255, 245, 200, 220));
		}
		else
		{
			// The broken-off upper part of the post, leaning from the top of the stump to the
			// ground.
			c.DrawLine(kFootX + 1.0f, kFootY - 12.0f, kFootX + 14.0f, kFootY - 2.0f, 2.0f, RgbaFromBytes(110, 114, 124));
			Finish(c);
		}
		return;
	}
	const Rgba stalk = RgbaFromBytes(80, 140, 80);
	c.DrawLine(kFootX, kFootY - 1.0f, kFootX - 2.0f, kFootY - (n.bDestroyed ? 8.0f : 26.0f), 2.5f, stalk);
	if (n.bDestroyed)
	{
		c.FillBall(kFootX + 7.0f, kFootY, 4.0f, 2.5f, RgbaFromBytes(90, 110, 70));
		Finish(c);
		return;
	}
	// 0.3, 0.6, 1.0 and 0.45 for frames 1 to 4, a rise and fall that loops. It whitens the bulb
	// and widens the glow from 7.8 to 12.
	const float pulse = n.iVariant == 3 ? 1.0f : (n.iVariant == 2 ? 0.6f : (n.iVariant == 4 ? 0.45f : 0.3f));
	c.FillBall(kFootX - 2.0f, kFootY - 30.0f, 5.0f, 5.0f, Mix(RgbaFromBytes(60, 200, 180), kWhite, pulse * 0.5f));
	Finish(c);
	DrawGlow(c, kFootX - 2.0f, kFootY - 30.0f, 6.0f + pulse * 6.0f, RgbaFromBytes(100, 255, 220, 150));
}

void PaintRailing(CCanvas& c, const ObjectName& n, bool fence)
{
	// Along the block's upper-left (1) or upper-right (2) edge.
	const bool leftEdge = n.iVariant == 1;
	// Both edges are 28 pixels across and 14 down, the 2:1 slope of the block. They meet near the
	// back corner, so variants 1 and 2 together close off both far sides. Any variant other than 1
	// takes the right edge.
	const float x0 = leftEdge ? 2.0f : 34.0f, y0 = leftEdge ? 55.0f : 41.0f;
	const float x1 = leftEdge ? 30.0f : 62.0f, y1 = leftEdge ? 41.0f : 55.0f;
	const Rgba metal = RgbaFromBytes(170, 176, 186);
	// Four posts at the ends and thirds of the edge, each 14 pixels tall; the two rails join them
	// at full and half height.
	for (int k = 0; k <= 3; ++k)
	{
		const float t = k / 3.0f;
		const float px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
		c.DrawLine(px, py, px, py - 14.0f, 1.8f, metal);
	}
	c.DrawLine(x0, y0 - 14.0f, x1, y1 - 14.0f, 2.0f, Shade(metal, 1.1f));
	c.DrawLine(x0, y0 - 7.0f, x1, y1 - 7.0f, 1.2f, Shade(metal, 0.9f));
	if (fence)
		for (int k = 0; k < 12; ++k)
		{
			// The half step puts each wire in the middle of its twelfth, so none falls on the end
			// posts.
			const float t = (k + 0.5f) / 12.0f;
			const float px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
			c.DrawLine(px, py, px, py - 13.0f, 0.8f, RgbaFromBytes(120, 126, 136, 200));
		}
	Finish(c);
}

void PaintFloorWarning(CCanvas& c, int variant)
{
	// Yellow and black hazard stripes on the floor, along different edges.
	for (int y = 40; y < kSpriteHeight; ++y)
		for (int x = 0; x < kSpriteWidth; ++x)
		{
			// Diamond distance of the pixel centre from the foot, 1 on the floor's edge; the 0.92
			// limit leaves a narrow free border.
			const float u = std::fabs(x + 0.5f - kFootX) / 32.0f + std::fabs(y + 0.5f - kFootY) / 16.0f;
			if (u > 0.92f)
				continue;
			const bool leftHalf = x < kFootX, topHalf = y < kFootY;
			bool band = false;
			// Variants 1 to 4 mark one edge each: upper left, upper right, lower left, lower
			// right. 5 marks the whole border, and any other number a patch in the middle.
			switch (variant)
			{
			case 1: band = u > 0.62f && topHalf && leftHalf; break;
			case 2: band = u > 0.62f && topHalf && !leftHalf; break;
			case 3: band = u > 0.62f && !topHalf && leftHalf; break;
			case 4: band = u > 0.62f && !topHalf && !leftHalf; break;
			case 5: band = u > 0.62f; break;
			default: band = u < 0.45f; break;
			}
			if (!band)
				continue;
			// x + 2y is constant along lines that rise to the right at the slope of the block's
			// edges, and each 6 units change the colour: 120 gives 20 and yellow, 126 gives 21 and
			// black.
			const bool stripe = static_cast<int>(std::floor((x + 2 * y) / 6.0f)) % 2 == 0;
			c.Set(x, y, stripe ? RgbaFromBytes(240, 200, 30, 230) : RgbaFromBytes(30, 30, 30, 230));
		}
}

void PaintBarrel(CCanvas& c, const ObjectName& n)
{
	const Rgba paint = n.iVariant == 1 ? RgbaFromBytes(200, 50, 40) : RgbaFromBytes(220, 180, 40);
	DrawFootShadow(c, 10.0f, 4.0f);
	if (n.bDestroyed)
	{
		// A low, darkened remnant with a black opening and a translucent puddle beside it.
		DrawCylinder(c, kFootX, kFootY - 1.0f, 8.0f, 6.0f, Shade(paint, 0.5f));
		c.FillEllipse(kFootX, kFootY - 7.0f, 6.0f, 3.0f, RgbaFromBytes(30, 26, 24));
		c.FillEllipse(kFootX + 10.0f, kFootY + 3.0f, 8.0f, 3.0f, RgbaFromBytes(20, 20, 20, 150));
		Finish(c);
		return;
	}
	DrawCylinder(c, kFootX, kFootY - 1.0f, 8.0f, 20.0f, paint);
	// The two hoops are drawn before the warning triangle, which sits in the gap between them.
	c.FillRect(kFootX - 8, kFootY - 8, kFootX + 8, kFootY - 6, Shade(paint, 0.6f));
	c.FillRect(kFootX - 8, kFootY - 17, kFootX + 8, kFootY - 15, Shade(paint, 0.6f));
	// Warning triangle.
	c.FillPolygon({{kFootX - 4.0f, kFootY - 9.0f}, {kFootX, kFootY - 14.5f}, {kFootX + 4.0f, kFootY - 9.0f}}, RgbaFromBytes(30, 30, 30));
	Finish(c);
}

void PaintSpawnPad(CCanvas& c, const std::string& rest)
{
	// The first number is the frame, whichever kind of pad follows.
	const ObjectName n = ParseObjectName(rest);
	// The frame counts must match the files: eight for friendly pads, where one lamp runs round,
	// and three for the others. A disabled pad passes lit as false and so has dark lamps and no
	// pulse.
	if (rest.starts_with("friendly"))
		PaintPad(c, RgbaFromBytes(96, 60, 130), RgbaFromBytes(120, 255, 130), n.iVariant, 8, true);
	else if (rest == "disabled")
		PaintPad(c, RgbaFromBytes(80, 80, 86), RgbaFromBytes(120, 120, 120), 1, 1, false);
	else
		PaintPad(c, RgbaFromBytes(100, 104, 116), RgbaFromBytes(255, 70, 50), n.iVariant, 3, true);
}

void PaintLiftPad(CCanvas& c, int frame)
{
	PaintPad(c, RgbaFromBytes(90, 100, 110), RgbaFromBytes(255, 220, 80), frame, 3, true);
	// Arrows pointing up, climbing over the frames.
	for (int k = 0; k < 2; ++k)
	{
		// The arrows are 9 apart and climb 3 a frame, so after three frames each has reached the
		// place of the next and the loop is seamless.
		const float y = kFootY - 8.0f - k * 9.0f - frame * 3.0f;
		c.DrawLine(kFootX - 6.0f, y + 5.0f, kFootX, y, 2.0f, RgbaFromBytes(255, 230, 100));
		c.DrawLine(kFootX, y, kFootX + 6.0f, y + 5.0f, 2.0f, RgbaFromBytes(255, 230, 100));
	}
}

void PaintLoot(CCanvas& c, int frame)
{
	DrawFootShadow(c, 10.0f, 4.0f);
	DrawIsoBox(c, kFootX, kFootY - 2.0f, 9.0f, 10.0f, RgbaFromBytes(60, 170, 200));
	// A ribbon at half the box's height. The box is 10 high and starts 2 above the foot, which
	// puts the corners at 7 and the front edge, 4.5 lower, at 2.5.
	c.DrawLine(kFootX - 9.0f, kFootY - 7.0f, kFootX, kFootY - 2.5f, 1.5f, RgbaFromBytes(250, 230, 90));
	c.DrawLine(kFootX, kFootY - 2.5f, kFootX + 9.0f, kFootY - 7.0f, 1.5f, RgbaFromBytes(250, 230, 90));
	Finish(c);
	// The sparkle is on the left in frame 1 and on the right in any other.
	const float gx = frame == 1 ? kFootX - 5.0f : kFootX + 5.0f, gy = kFootY - 16.0f;
	c.DrawLine(gx - 4.0f, gy, gx + 4.0f, gy, 1.0f, kWhite);
	c.DrawLine(gx, gy - 4.0f, gx, gy + 4.0f, 1.0f, kWhite);
	DrawGlow(c, kFootX, kFootY - 20.0f, 5.0f, RgbaFromBytes(255, 250, 180, 160));
}

void PaintCaveRocks(CCanvas& c, const ObjectName& n)
{
	DrawFootShadow(c, 14.0f, 5.0f);
	const Rgba rock = RgbaFromBytes(120, 104, 90);
	const int spikes = 2 + n.iVariant;
	for (int k = 0; k < spikes; ++k)
	{
		// Spaces the spikes evenly over 24 pixels: the three of variant 1 stand at -12, 0 and +12.
		// The max avoids a division by zero for a single spike.
		const float bx = kFootX - 12.0f + 24.0f * k / std::max(1, spikes - 1);
		const float h = 10.0f + Hash01(k, 1, n.iVariant) * 16.0f;
		// Odd spikes stand 4 pixels lower than even ones, which gives the row some depth.
		const float by = kFootY + (k % 2 ? 2.0f : -2.0f);
		c.FillPolygon({{bx - 4.5f, by}, {bx - 0.5f, by - h}, {bx + 4.5f, by}}, rock);
		c.FillPolygon({{bx - 0.5f, by - h}, {bx + 4.5f, by}, {bx + 1.0f, by}}, Shade(rock, 0.7f));
	}
	Finish(c);
}

void PaintSkull(CCanvas& c)
{
	const Rgba bone = RgbaFromBytes(230, 224, 200);
	c.FillBall(kFootX, kFootY - 5.0f, 7.0f, 6.0f, bone);
	c.FillRect(kFootX - 4, kFootY - 1, kFootX + 5, kFootY + 2, bone);
	c.FillEllipse(kFootX - 3.0f, kFootY - 5.0f, 1.8f, 2.0f, RgbaFromBytes(30, 26, 24));
	c.FillEllipse(kFootX + 3.0f, kFootY - 5.0f, 1.8f, 2.0f, RgbaFromBytes(30, 26, 24));
	c.DrawLine(kFootX + 10.0f, kFootY + 1.0f, kFootX + 18.0f, kFootY - 2.0f, 2.0f, bone);
	Finish(c);
}

// One row of the lookup table: the start of a sprite name and the function that draws the sprites
// beginning with it.
struct ObjectPainter
{
	const char* szStem;
	// Receives an empty sprite canvas and the name without the stem. Outlining is up to the
	// function, since flat overlays and pads do without.
	std::function<void(CCanvas&, const std::string&)> paint;
};

// The first stem that fits wins, so the order of the rows matters: with "sprite_tree" above
// "sprite_treestump", a stump would be drawn as a tree. A new stem must go above any stem that it
// starts with. The list is built once, on the first call, and the language makes that safe when
// several threads arrive together. The rocks use separate seed bases (100, 200, 300 and so on), so
// that different kinds do not share shapes.
const std::vector<ObjectPainter>& ObjectPainters()
{
	// Longer stems first where one stem starts another.
	static const std::vector<ObjectPainter> painters = {
		{"sprite_grass", [](CCanvas& c, const std::string& r) { PaintGrass(c, ParseObjectName(r), RgbaFromBytes(96, 176, 64)); Finish(c); }},
		{"sprite_rocksnow_large", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 16, 6); DrawRock(c, kFootX, kFootY, 12.0f, RgbaFromBytes(118, 120, 130), 300u + ParseObjectName(r).iVariant, true); Finish(c); }},
		{"sprite_rocksnow_small", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 9, 4); DrawRock(c, kFootX, kFootY, 6.0f, RgbaFromBytes(118, 120, 130), 310u + ParseObjectName(r).iVariant, true); Finish(c); }},
		{"sprite_rock_large", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 16, 6); DrawRock(c, kFootX, kFootY, 12.0f, RgbaFromBytes(124, 122, 128), 100u + ParseObjectName(r).iVariant); Finish(c); }},
		{"sprite_rock_small", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 9, 4); DrawRock(c, kFootX, kFootY, 5.0f + (ParseObjectName(r).iVariant % 3), RgbaFromBytes(130, 126, 120), 200u + ParseObjectName(r).iVariant); Finish(c); }},
		{"sprite_boulder_rubble", [](CCanvas& c, const std::string&) { for (int k = 0; k < 6; ++k) DrawRock(c, kFootX - 14.0f + k * 6.0f, kFootY + (k % 2 ? 3.0f : -3.0f), 3.5f, RgbaFromBytes(128, 124, 120), 500u + k); Finish(c); }},
		{"sprite_boulder", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 18, 7); c.FillBall(kFootX, kFootY - 13.0f, 15.0f + ParseObjectName(r).iVariant, 13.0f + ParseObjectName(r).iVariant, RgbaFromBytes(136, 130, 122)); Finish(c); }},
		{"sprite_treestumpsnow", [](CCanvas& c, const std::string& r) { PaintStump(c, ParseObjectName(r), true); }},
		{"sprite_treestump", [](CCanvas& c, const std::string& r) { PaintStump(c, ParseObjectName(r), false); }},
		{"sprite_treesnow", [](CCanvas& c, const std::string& r) { PaintTree(c, ParseObjectName(r), true); }},
		{"sprite_tree", [](CCanvas& c, const std::string& r) { PaintTree(c, ParseObjectName(r), false); }},
		{"sprite_cactus", [](CCanvas& c, const std::string& r) { PaintCactus(c, ParseObjectName(r)); }},
		{"sprite_caverocks", [](CCanvas& c, const std::string& r) { PaintCaveRocks(c, ParseObjectName(r)); }},
		{"sprite_skull", [](CCanvas& c, const std::string&) { PaintSkull(c); }},
		{"sprite_railingfence", [](CCanvas& c, const std::string& r) { PaintRailing(c, ParseObjectName(r), true); }},
		{"sprite_railing", [](CCanvas& c, const std::string& r) { PaintRailing(c, ParseObjectName(r), false); }},
		{"sprite_crate", [](CCanvas& c, const std::string& r) { PaintCrate(c, ParseObjectName(r)); }},
		{"sprite_spawnpad_", [](CCanvas& c, const std::string& r) { PaintSpawnPad(c, r); }},
		{"sprite_controlbankdestroyed_", [](CCanvas& c, const std::string& r) { ObjectName n = ParseObjectName(r); n.bDestroyed = true; PaintControlBankFamily(c, "sprite_controlbank", n); }},
		{"sprite_controldoublebank", [](CCanvas& c, const std::string& r) { PaintControlBankFamily(c, "sprite_controldoublebank", ParseObjectName(r)); }},
		{"sprite_controlbank", [](CCanvas& c, const std::string& r) { PaintControlBankFamily(c, "sprite_controlbank", ParseObjectName(r)); }},
		{"sprite_smallconsole", [](CCanvas& c, const std::string& r) { PaintControlBankFamily(c, "sprite_smallconsole", ParseObjectName(r)); }},
		{"sprite_humancontrolbank", [](CCanvas& c, const std::string& r) { PaintControlBankFamily(c, "sprite_humancontrolbank", ParseObjectName(r)); }},
		{"sprite_liftpad", [](CCanvas& c, const std::string& r) { PaintLiftPad(c, ParseObjectName(r).iVariant); }},
		{"sprite_loot_", [](CCanvas& c, const std::string& r) { PaintLoot(c, ParseObjectName(r).iVariant); }},
		{"sprite_jungle_plant", [](CCanvas& c, const std::string& r) { PaintJunglePlant(c, ParseObjectName(r)); }},
		{"sprite_jungle_tree", [](CCanvas& c, const std::string& r) { PaintJungleTree(c, ParseObjectName(r)); }},
		{"sprite_jungle_rock", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 12, 5); DrawRock(c, kFootX, kFootY, 8.0f, RgbaFromBytes(90, 120, 86), 600u + ParseObjectName(r).iVariant); Finish(c); }},
		{"sprite_jungle_boulder_rubble", [](CCanvas& c, const std::string&) { for (int k = 0; k < 6; ++k) DrawRock(c, kFootX - 14.0f + k * 6.0f, kFootY + (k % 2 ? 3.0f : -3.0f), 3.5f, RgbaFromBytes(88, 116, 84), 700u + k); Finish(c); }},
		{"sprite_jungle_boulder", [](CCanvas& c, const std::string& r) { DrawFootShadow(c, 18, 7); c.FillBall(kFootX, kFootY - 13.0f, 15.0f + ParseObjectName(r).iVariant, 13.0f, RgbaFromBytes(92, 122, 86)); c.FillBall(kFootX - 5.0f, kFootY - 22.0f, 8.0f, 4.0f, RgbaFromBytes(70, 150, 60)); Finish(c); }},
		{"sprite_jungle_floor", [](CCanvas& c, const std::string& r) { PaintFloorDecor(c, ParseObjectName(r)); }},
		{"sprite_explosive_alienproximity_", [](CCanvas& c, const std::string& r) { PaintExplosive(c, ParseObjectName(r), true); }},
		{"sprite_explosive_alien_", [](CCanvas& c, const std::string& r) { PaintExplosive(c, ParseObjectName(r), false); }},
		{"sprite_light_human", [](CCanvas& c, const std::string& r) { PaintLight(c, true, ParseObjectName(r)); }},
		{"sprite_light_alien", [](CCanvas& c, const std::string& r) { PaintLight(c, false, ParseObjectName(r)); }},
		{"sprite_ore_", [](CCanvas& c, const std::string& r) { PaintOre(c, r); }},
		{"sprite_alienplant_", [](CCanvas& c, const std::string& r) { PaintAlienPlant(c, r); }},
		{"sprite_healingtotem_", [](CCanvas& c, const std::string& r) { PaintTotem(c, ParseObjectName(r)); }},
		{"sprite_transporterpad_", [](CCanvas& c, const std::string& r) { PaintTransporter(c, ParseObjectName(r).iVariant); }},
		{"sprite_mutationpad_", [](CCanvas& c, const std::string& r) { PaintMutationPad(c, ParseObjectName(r).iVariant); }},
		{"sprite_sensorplatform_", [](CCanvas& c, const std::string& r) { PaintSensorPlatform(c, ParseObjectName(r), r == "destroyed"); }},
		{"sprite_alienstore_", [](CCanvas& c, const std::string& r) { PaintSilo(c, r); }},
		{"sprite_alien_timeorb_", [](CCanvas& c, const std::string& r) { PaintTimeOrb(c, TrailingNumber(r, 1), r == "destroyed"); }},
		{"sprite_sensor_pad_", [](CCanvas& c, const std::string& r) { PaintSensorPad(c, r); }},
		{"sprite_alarmlight_", [](CCanvas& c, const std::string& r) { PaintAlarmLight(c, TrailingNumber(r, 1)); }},
		{"sprite_explosivebarrel", [](CCanvas& c, const std::string& r) { PaintBarrel(c, ParseObjectName(r)); }},
		{"sprite_basecolumnlight", [](CCanvas& c, const std::string& r) { PaintColumn(c, ParseObjectName(r), true); }},
		{"sprite_basecolumn", [](CCanvas& c, const std::string& r) { PaintColumn(c, ParseObjectName(r), false); }},
		{"sprite_floorwarningoverlay", [](CCanvas& c, const std::string& r) { PaintFloorWarning(c, TrailingNumber(r, 1)); }},
		{"sprite_humanvatempty", [](CCanvas& c, const std::string&) { PaintHumanVat(c, ObjectName{}, true, false); }},
		{"sprite_humanvats_destroyed", [](CCanvas& c, const std::string&) { PaintHumanVat(c, ObjectName{}, false, true); }},
		{"sprite_humanvats", [](CCanvas& c, const std::string& r) { PaintHumanVat(c, ParseObjectName(r), false, false); }},
		{"sprite_humanbanner_red", [](CCanvas& c, const std::string& r) { PaintBanner(c, ParseObjectName(r), RgbaFromBytes(200, 40, 40)); }},
		{"sprite_humanbanner_blue", [](CCanvas& c, const std::string& r) { PaintBanner(c, ParseObjectName(r), RgbaFromBytes(40, 80, 210)); }},
		{"sprite_humanbanner_destroyed", [](CCanvas& c, const std::string&) { ObjectName n; n.bDestroyed = true; PaintBanner(c, n, RgbaFromBytes(120, 60, 60)); }},
	};
	return painters;
}
}

// Finds the painter by stem and gives it a fresh canvas. An empty result means that no stem fits,
// which leaves the name to the caller.
std::optional<CCanvas> PaintObjectArt(const std::string& baseName)
{
	for (const ObjectPainter& painter : ObjectPainters())
		if (baseName.starts_with(painter.szStem))
		{
			CCanvas canvas = NewCanvas();
			// Passes on what follows the stem: "sprite_crate2_destroyed" becomes "2_destroyed",
			// which ParseObjectName reads as variant 2, destroyed.
			painter.paint(canvas, baseName.substr(std::string(painter.szStem).size()));
			return canvas;
		}
	return std::nullopt;
}
