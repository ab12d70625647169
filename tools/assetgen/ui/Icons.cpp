/*
 * Draws the tool's small vector pictures (resources, power core, alien busts, command glyphs) from
 * shapes given in fractions of a square box, so that one set of numbers serves different sizes.
 * Each drawing function builds a Box from pixel values and passes it to the shape helpers, which
 * convert the fractions and draw to Allegro's current target bitmap. There is no depth test: later
 * shapes cover earlier ones, so the order of calls is part of each picture. The painters
 * registered at the end run the same functions on fresh 24 x 24 canvases and return the bitmaps.
 */
#include "tools/assetgen/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <allegro5/allegro_primitives.h>

#include "tools/assetgen/ui/Painters.h"

namespace
{
	// Maps unit coordinates 0..1 of a square box to pixels.
	struct Box
	{
		// Top-left corner in pixels; v grows downwards as on screen, so a smaller v is higher in
		// the picture.
		float x;
		float y;
		float s;
		// X and Y add the corner and suit positions, while L only scales and suits radii and
		// thicknesses. With x = 10 and s = 24, X(0.5) is 22 but L(0.5) is 12.
		float X(float u) const { return x + u * s; }
		float Y(float v) const { return y + v * s; }
		float L(float d) const { return d * s; }
	};

	// Takes a flat list of u, v, u, v and so on, so the list needs an even number of values.
	// fOutline is in pixels and does not grow with the box; 0 leaves the stroke out.
	void Poly(const Box& b, std::initializer_list<float> uv, UiRgb fill, UiRgb outline, float fOutline)
	{
		std::vector<float> pts;
		pts.reserve(uv.size());
		bool bX = true;
		for (float f : uv)
		{
			pts.push_back(bX ? b.X(f) : b.Y(f));
			bX = !bX;
		}
		const int n = static_cast<int>(pts.size() / 2);
		// The fill goes first because the stroke is centred on the edge; filling afterwards would
		// hide its inner half.
		FillPolygon(pts.data(), n, UiColour(fill));
		if (fOutline > 0.0f)
		{
			// The last argument is the miter limit, which has no effect with round joins.
			al_draw_polygon(pts.data(), n, ALLEGRO_LINE_JOIN_ROUND, UiColour(outline), fOutline, 1.0f);
		}
	}

	// Unlike Poly this has no stroke but takes an opacity. It serves mainly for lights and shades
	// laid over a shape that Poly has already outlined.
	void PolyFill(const Box& b, std::initializer_list<float> uv, UiRgb fill, float opacity = 1.0f)
	{
		std::vector<float> pts;
		bool bX = true;
		for (float f : uv)
		{
			pts.push_back(bX ? b.X(f) : b.Y(f));
			bX = !bX;
		}
		FillPolygon(pts.data(), static_cast<int>(pts.size() / 2), UiColour(fill, opacity));
	}

	void Disc(const Box& b, float u, float v, float r, UiRgb fill, float opacity = 1.0f)
	{
		al_draw_filled_circle(b.X(u), b.Y(v), b.L(r), UiColour(fill, opacity));
	}

	// The outline is a larger disc underneath, one pixel wider at whatever box size. It therefore
	// also covers anything drawn earlier around the disc, which the glyphs built from several
	// discs have to allow for.
	void OutlinedDisc(const Box& b, float u, float v, float r, UiRgb fill, UiRgb outline)
	{
		al_draw_filled_circle(b.X(u), b.Y(v), b.L(r) + 1.0f, UiColour(outline));
		al_draw_filled_circle(b.X(u), b.Y(v), b.L(r), UiColour(fill));
	}

	// thick is in pixels. Callers that want a line to scale with the picture pass b.L(...), the
	// others keep a fixed hairline.
	void Line(const Box& b, float u0, float v0, float u1, float v1, UiRgb c, float thick, float opacity = 1.0f)
	{
		al_draw_line(b.X(u0), b.Y(v0), b.X(u1), b.Y(v1), UiColour(c, opacity), thick);
	}

	// One pointed crystal prism standing on its base, lit from the left.
	void Crystal(const Box& b, float cx, float base, float top, float halfWidth, float tilt, UiRgb colour)
	{
		const UiRgb dark = Shade(colour, 0.55f);
		const UiRgb light = Shade(colour, 1.35f);
		// The height where the sides bend in towards the tip. For top 0.06 and halfWidth 0.13 it
		// is 0.06 + 0.182 = 0.242, which is below the tip since v grows downwards.
		const float shoulder = top + halfWidth * 1.4f;
		const float t = tilt;
		// The base stays put while the shoulders move by the tilt and the tip by 1.2 times it, so
		// the prism leans. With cx 0.28 and tilt -0.06 the tip lies at u 0.208.
		Poly(b, {cx - halfWidth, base, cx - halfWidth + t, shoulder, cx + t * 1.2f, top, cx + halfWidth + t, shoulder, cx + halfWidth, base},
			Shade(colour, 0.8f), Shade(colour, 0.3f), 1.0f);
		// The lit face runs from the left edge to a ridge that starts at cx and leans by less than
		// the shoulders do.
		PolyFill(b, {cx - halfWidth, base, cx - halfWidth + t, shoulder, cx + t * 1.2f, top, cx + t * 0.4f, shoulder, cx, base}, light);
		// The dark face starts 0.45 half widths right of the centre, so a strip of the body colour
		// stays visible between light and dark and reads as a third face.
		PolyFill(b, {cx + halfWidth * 0.45f, base, cx + halfWidth * 0.45f + t, shoulder, cx + t * 1.2f, top, cx + halfWidth + t, shoulder,
						cx + halfWidth, base},
			dark);
	}

	// Both mineral resources share this picture and differ only in the colour and the sparkle.
	void CrystalCluster(const Box& b, UiRgb colour, bool bSparkle)
	{
		const UiRgb rock = UiRgb{96, 92, 98};
		// The rock comes before the crystals, whose bases at v 0.82 to 0.84 lie within it; they
		// seem to grow out of it instead of hanging above it.
		Poly(b, {0.1f, 0.92f, 0.16f, 0.76f, 0.36f, 0.7f, 0.7f, 0.72f, 0.88f, 0.78f, 0.92f, 0.92f}, rock, Shade(rock, 0.4f), 1.0f);
		Crystal(b, 0.28f, 0.82f, 0.34f, 0.1f, -0.06f, colour);
		Crystal(b, 0.72f, 0.82f, 0.4f, 0.1f, 0.06f, colour);
		// The tall middle crystal is last because its base, from u 0.37 to 0.63, overlaps both
		// side crystals and must lie in front.
		Crystal(b, 0.5f, 0.84f, 0.06f, 0.13f, 0.0f, colour);
		if (bSparkle)
		{
			const UiRgb w = UiPalette::White;
			// Two crossing strokes form a star centred on (0.82, 0.21), with arms 0.11 long.
			Line(b, 0.82f, 0.1f, 0.82f, 0.32f, w, 1.0f, 0.95f);
			Line(b, 0.71f, 0.21f, 0.93f, 0.21f, w, 1.0f, 0.95f);
		}
	}

	void BiomassGlyph(const Box& b)
	{
		const UiRgb c = UiPalette::Biomass;
		const UiRgb o = Shade(c, 0.3f);
		// These three discs and the plain ones below must keep the same centres and radii. A core
		// redrawn smaller would leave parts of a neighbour's outline inside the blob.
		OutlinedDisc(b, 0.5f, 0.62f, 0.3f, c, o);
		OutlinedDisc(b, 0.3f, 0.48f, 0.17f, c, o);
		OutlinedDisc(b, 0.7f, 0.44f, 0.19f, c, o);
		// Redraw the cores so the outlines only show outside.
		Disc(b, 0.5f, 0.62f, 0.3f, c);
		Disc(b, 0.3f, 0.48f, 0.17f, c);
		Disc(b, 0.7f, 0.44f, 0.19f, c);
		// A sprout on top and cell spots.
		Poly(b, {0.5f, 0.36f, 0.44f, 0.14f, 0.56f, 0.04f, 0.6f, 0.2f}, Shade(c, 1.25f), o, 1.0f);
		// The spots have to follow the redrawn cores, which would otherwise paint over them.
		Disc(b, 0.4f, 0.62f, 0.06f, Shade(c, 0.65f));
		Disc(b, 0.6f, 0.72f, 0.05f, Shade(c, 0.65f));
		Disc(b, 0.66f, 0.5f, 0.045f, Shade(c, 0.65f));
		Disc(b, 0.3f, 0.42f, 0.06f, Shade(c, 1.5f), 0.9f);
	}

	void DirtGlyph(const Box& b)
	{
		const UiRgb c = UiPalette::Dirt;
		Poly(b, {0.06f, 0.86f, 0.12f, 0.58f, 0.3f, 0.4f, 0.52f, 0.3f, 0.76f, 0.38f, 0.94f, 0.62f, 0.94f, 0.86f}, c, Shade(c, 0.35f), 1.0f);
		// The light patch is inset from the mound's edge, for instance v 0.35 against 0.3 at the
		// peak, so the outline stays whole.
		PolyFill(b, {0.14f, 0.6f, 0.3f, 0.44f, 0.52f, 0.35f, 0.72f, 0.42f, 0.5f, 0.46f, 0.3f, 0.54f}, Shade(c, 1.3f));
		const float specks[][2] = {{0.3f, 0.7f}, {0.5f, 0.6f}, {0.7f, 0.72f}, {0.82f, 0.6f}, {0.2f, 0.8f}, {0.58f, 0.8f}};
		for (const auto& p : specks)
		{
			Disc(b, p[0], p[1], 0.045f, Shade(c, 0.55f));
		}
	}

	void SandGlyph(const Box& b)
	{
		const UiRgb c = UiPalette::Sand;
		Poly(b, {0.04f, 0.88f, 0.2f, 0.7f, 0.38f, 0.42f, 0.5f, 0.3f, 0.62f, 0.42f, 0.8f, 0.7f, 0.96f, 0.88f}, c, Shade(c, 0.45f), 1.0f);
		// The lit side follows the left slope up to the peak and returns through the inside of the
		// hill, which puts the crest line right of the light.
		PolyFill(b, {0.2f, 0.7f, 0.38f, 0.42f, 0.5f, 0.3f, 0.46f, 0.5f, 0.34f, 0.74f}, Shade(c, 1.3f));
		const float grains[][2] = {{0.5f, 0.7f}, {0.64f, 0.62f}, {0.7f, 0.78f}, {0.36f, 0.8f}, {0.56f, 0.52f}, {0.84f, 0.84f}};
		for (const auto& p : grains)
		{
			Disc(b, p[0], p[1], 0.035f, Shade(c, 0.6f));
		}
	}

	void IceGlyph(const Box& b)
	{
		const UiRgb c = UiPalette::Ice;
		const UiRgb o = Shade(UiRgb{40, 90, 130}, 1.0f);
		// An ice cube seen from above: lit top, two shaded sides.
		Poly(b, {0.5f, 0.1f, 0.92f, 0.3f, 0.5f, 0.5f, 0.08f, 0.3f}, Shade(c, 1.25f), o, 1.0f);
		// The three faces meet at (0.5, 0.5) and have different shades. Move that corner in all
		// three or gaps open between them.
		Poly(b, {0.08f, 0.3f, 0.5f, 0.5f, 0.5f, 0.92f, 0.08f, 0.72f}, Shade(c, 0.85f), o, 1.0f);
		Poly(b, {0.5f, 0.5f, 0.92f, 0.3f, 0.92f, 0.72f, 0.5f, 0.92f}, Shade(c, 0.62f), o, 1.0f);
		Line(b, 0.22f, 0.44f, 0.36f, 0.72f, UiPalette::White, 1.0f, 0.9f);
		Line(b, 0.38f, 0.24f, 0.62f, 0.2f, UiPalette::White, 1.0f, 0.9f);
	}

	void StoneGlyph(const Box& b)
	{
		const UiRgb c = UiPalette::Stone;
		const UiRgb o = Shade(c, 0.3f);
		Poly(b, {0.1f, 0.84f, 0.08f, 0.52f, 0.28f, 0.22f, 0.62f, 0.16f, 0.9f, 0.4f, 0.92f, 0.8f}, c, o, 1.0f);
		// The light and the dark facet share the corner (0.5, 0.44), where the ridge of the stone
		// lies.
		PolyFill(b, {0.08f, 0.52f, 0.28f, 0.22f, 0.62f, 0.16f, 0.5f, 0.44f}, Shade(c, 1.3f));
		PolyFill(b, {0.5f, 0.44f, 0.9f, 0.4f, 0.92f, 0.8f, 0.56f, 0.84f}, Shade(c, 0.7f));
		Line(b, 0.3f, 0.6f, 0.42f, 0.7f, o, 1.0f);
		Line(b, 0.42f, 0.7f, 0.4f, 0.82f, o, 1.0f);
	}

	void GlowRing(const Box& b, UiRgb colour)
	{
		DrawGlow(b.X(0.5f), b.Y(0.5f), b.L(0.5f), colour, 0.5f);
	}

	// The glyph functions take no bitmap and draw to the current target, so the canvas has to be
	// created first. The caller owns the bitmap returned.
	ALLEGRO_BITMAP* PaintResourceIcon(EUiResource eResource)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(24, 24);
		DrawResourceGlyph(eResource, 0, 0, 24);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	ALLEGRO_BITMAP* PaintPowerCoreIcon(bool bWarning)
	{
		ALLEGRO_BITMAP* pCanvas = CreateCanvas(24, 24);
		DrawPowerCoreGlyph(0, 0, 24, bWarning);
		FinishCanvas(pCanvas);
		return pCanvas;
	}

	// cy is neither the tip nor the middle: the tail lies 0.1 len behind it and the tip a full len
	// ahead. Pointing up with cy 0.62 and len 0.5, the arrow runs from v 0.67 to a tip at 0.12.
	void Arrow(const Box& b, float cx, float cy, float len, bool bUp, UiRgb c)
	{
		// Since v grows downwards, -1 points up. The sign mirrors each v offset, so one list of
		// corners serves both directions.
		const float d = bUp ? -1.0f : 1.0f;
		PolyFill(b, {cx - 0.06f, cy - d * len * 0.1f, cx + 0.06f, cy - d * len * 0.1f, cx + 0.06f, cy + d * len * 0.45f, cx + 0.16f,
						cy + d * len * 0.45f, cx, cy + d * len, cx - 0.16f, cy + d * len * 0.45f, cx - 0.06f, cy + d * len * 0.45f},
			c);
	}

	// hw and hh are half the width and half the height; twice as wide as high gives the isometric
	// tile shape.
	void FlatDiamond(const Box& b, float cx, float cy, float hw, float hh, UiRgb c, float opacity)
	{
		PolyFill(b, {cx, cy - hh, cx + hw, cy, cx, cy + hh, cx - hw, cy}, c, opacity);
	}
}

UiRgb GetResourceColour(EUiResource eResource)
{
	switch (eResource)
	{
	case eUiResourceBiomass: return UiPalette::Biomass;
	case eUiResourceDirt: return UiPalette::Dirt;
	case eUiResourceSand: return UiPalette::Sand;
	case eUiResourceIce: return UiPalette::Ice;
	case eUiResourceStone: return UiPalette::Stone;
	case eUiResourceMinerals: return UiPalette::Minerals;
	case eUiResourceRareMinerals: return UiPalette::RareMinerals;
	// Also answers for eUiResourceCount, which is a count and has no colour of its own.
	default: return UiPalette::White;
	}
}

void DrawResourceGlyph(EUiResource eResource, float x, float y, float s)
{
	const Box b{x, y, s};
	switch (eResource)
	{
	case eUiResourceBiomass: BiomassGlyph(b); break;
	case eUiResourceDirt: DirtGlyph(b); break;
	case eUiResourceSand: SandGlyph(b); break;
	case eUiResourceIce: IceGlyph(b); break;
	case eUiResourceStone: StoneGlyph(b); break;
	case eUiResourceMinerals: CrystalCluster(b, UiPalette::Minerals, false); break;
	case eUiResourceRareMinerals: CrystalCluster(b, UiPalette::RareMinerals, true); break;
	// An unknown resource draws nothing, so its icon stays as empty as the canvas was.
	default: break;
	}
}

void DrawPowerCoreGlyph(float x, float y, float s, bool bWarning)
{
	const Box b{x, y, s};
	const UiRgb heart = bWarning ? UiRgb{255, 90, 70} : UiPalette::AlienTeal;
	const UiRgb shell = bWarning ? UiRgb{150, 20, 20} : UiRgb{104, 52, 150};
	// The glow reaches radius 0.5 and the shell covers its middle out to 0.36, leaving a halo
	// around the shell.
	GlowRing(b, heart);
	// Chitin shell: a violet ring with four claws holding the heart.
	OutlinedDisc(b, 0.5f, 0.5f, 0.36f, shell, UiRgb{20, 8, 30});
	Disc(b, 0.5f, 0.5f, 0.25f, Shade(heart, 0.6f));
	Disc(b, 0.5f, 0.5f, 0.2f, heart);
	Disc(b, 0.44f, 0.44f, 0.08f, Shade(heart, 1.6f));
	const float claws[4][2] = {{0.5f, 0.06f}, {0.94f, 0.5f}, {0.5f, 0.94f}, {0.06f, 0.5f}};
	for (const auto& c : claws)
	{
		// The inner end lies 55% of the way from the centre to the tip. The right claw runs from u
		// 0.94 to 0.5 + 0.44 * 0.55 = 0.742, which is inside the shell's radius, so it looks
		// attached.
		Line(b, c[0], c[1], 0.5f + (c[0] - 0.5f) * 0.55f, 0.5f + (c[1] - 0.5f) * 0.55f, Shade(shell, 1.3f), b.L(0.09f));
	}
	if (bWarning)
	{
		al_draw_circle(b.X(0.5f), b.Y(0.5f), b.L(0.46f), UiColour(UiRgb{255, 40, 40}), 1.5f);
		// The bar and the dot below form an exclamation mark; they come last so that the heart
		// doesn't cover them.
		Line(b, 0.5f, 0.34f, 0.5f, 0.54f, UiPalette::White, b.L(0.08f));
		Disc(b, 0.5f, 0.64f, 0.045f, UiPalette::White);
	}
}

void DrawAlienBust(EUiAlienKind eKind, float x, float y, float w, float h)
{
	// Work in a square box centred in the area; the shoulders reach the bottom.
	const float s = std::min(w, h);
	// Spare width is split between both sides, but spare height all goes above, so the shoulders
	// touch the lower edge. An area 60 wide and 100 high at (0, 0) gives a box of side 60 at (0,
	// 40).
	const Box b{x + (w - s) / 2.0f, y + (h - s), s};
	const UiRgb o{10, 16, 12};
	// There is no default case: a value outside the enum draws nothing.
	switch (eKind)
	{
	case eUiAlienWorker:
	{
		const UiRgb c{96, 190, 70};
		// Round body, small round head, digging claws up front.
		Poly(b, {0.1f, 1.0f, 0.14f, 0.72f, 0.34f, 0.6f, 0.66f, 0.6f, 0.86f, 0.72f, 0.9f, 1.0f}, Shade(c, 0.8f), o, 1.0f);
		OutlinedDisc(b, 0.5f, 0.46f, 0.26f, c, o);
		Disc(b, 0.42f, 0.36f, 0.09f, Shade(c, 1.35f));
		Disc(b, 0.4f, 0.48f, 0.06f, UiRgb{250, 240, 120});
		Disc(b, 0.6f, 0.48f, 0.06f, UiRgb{250, 240, 120});
		Disc(b, 0.4f, 0.48f, 0.025f, o);
		Disc(b, 0.6f, 0.48f, 0.025f, o);
		// The claws mirror each other about u 0.5, each u becoming 1 - u, so a change to one
		// belongs in the other too.
		Poly(b, {0.14f, 0.92f, 0.04f, 0.74f, 0.12f, 0.66f, 0.24f, 0.82f}, UiRgb{220, 210, 170}, o, 1.0f);
		Poly(b, {0.86f, 0.92f, 0.96f, 0.74f, 0.88f, 0.66f, 0.76f, 0.82f}, UiRgb{220, 210, 170}, o, 1.0f);
		break;
	}
	case eUiAlienScout:
	{
		const UiRgb c = UiPalette::AlienTeal;
		// Slim neck, tall head, very large eyes.
		Poly(b, {0.3f, 1.0f, 0.4f, 0.74f, 0.6f, 0.74f, 0.7f, 1.0f}, Shade(c, 0.75f), o, 1.0f);
		// The chin at v 0.78 reaches below the top of the neck at 0.74, which hides the joint.
		Poly(b, {0.5f, 0.04f, 0.72f, 0.2f, 0.74f, 0.5f, 0.6f, 0.78f, 0.4f, 0.78f, 0.26f, 0.5f, 0.28f, 0.2f}, c, o, 1.0f);
		PolyFill(b, {0.5f, 0.06f, 0.3f, 0.22f, 0.32f, 0.4f, 0.46f, 0.2f}, Shade(c, 1.35f));
		al_draw_filled_ellipse(b.X(0.4f), b.Y(0.44f), b.L(0.09f), b.L(0.13f), UiColour(UiRgb{10, 30, 40}));
		al_draw_filled_ellipse(b.X(0.6f), b.Y(0.44f), b.L(0.09f), b.L(0.13f), UiColour(UiRgb{10, 30, 40}));
		// Both glints sit up and to the left in their eye, not mirrored, so the light seems to
		// come from one side.
		Disc(b, 0.38f, 0.4f, 0.035f, UiRgb{200, 255, 250});
		Disc(b, 0.58f, 0.4f, 0.035f, UiRgb{200, 255, 250});
		break;
	}
	case eUiAlienWarrior:
	{
		const UiRgb c{46, 110, 54};
		// Broad armoured shoulders with spikes, heavy crested head, red eyes.
		Poly(b, {0.0f, 1.0f, 0.04f, 0.7f, 0.24f, 0.56f, 0.76f, 0.56f, 0.96f, 0.7f, 1.0f, 1.0f}, Shade(c, 0.85f), o, 1.0f);
		Poly(b, {0.06f, 0.7f, 0.02f, 0.5f, 0.18f, 0.62f}, UiRgb{200, 196, 160}, o, 1.0f);
		Poly(b, {0.94f, 0.7f, 0.98f, 0.5f, 0.82f, 0.62f}, UiRgb{200, 196, 160}, o, 1.0f);
		Poly(b, {0.5f, 0.1f, 0.76f, 0.26f, 0.78f, 0.56f, 0.62f, 0.72f, 0.38f, 0.72f, 0.22f, 0.56f, 0.24f, 0.26f}, c, o, 1.0f);
		Poly(b, {0.5f, 0.0f, 0.58f, 0.18f, 0.5f, 0.3f, 0.42f, 0.18f}, UiRgb{200, 196, 160}, o, 1.0f);
		PolyFill(b, {0.26f, 0.28f, 0.5f, 0.14f, 0.5f, 0.34f, 0.3f, 0.42f}, Shade(c, 1.3f));
		Line(b, 0.26f, 0.58f, 0.74f, 0.58f, Shade(c, 0.5f), 1.0f);
		// An outline width of 0 makes Poly skip the stroke, so the o passed here is never drawn.
		Poly(b, {0.32f, 0.42f, 0.46f, 0.46f, 0.44f, 0.5f, 0.32f, 0.47f}, UiRgb{255, 40, 30}, o, 0.0f);
		Poly(b, {0.68f, 0.42f, 0.54f, 0.46f, 0.56f, 0.5f, 0.68f, 0.47f}, UiRgb{255, 40, 30}, o, 0.0f);
		break;
	}
	case eUiAlienEngineer:
	{
		const UiRgb c = UiPalette::AlienViolet;
		// A glowing sac rises behind the head.
		DrawGlow(b.X(0.7f), b.Y(0.3f), b.L(0.3f), UiRgb{200, 255, 120}, 0.6f);
		// The sac has to come before the head: the centres are about 0.31 apart and the radii add
		// up to 0.39, so they overlap and the later one is in front.
		OutlinedDisc(b, 0.7f, 0.3f, 0.17f, UiRgb{190, 250, 110}, o);
		Disc(b, 0.66f, 0.26f, 0.06f, UiRgb{240, 255, 200});
		Poly(b, {0.12f, 1.0f, 0.18f, 0.72f, 0.36f, 0.62f, 0.64f, 0.62f, 0.82f, 0.72f, 0.88f, 1.0f}, Shade(c, 0.75f), o, 1.0f);
		OutlinedDisc(b, 0.46f, 0.5f, 0.22f, c, o);
		Disc(b, 0.4f, 0.42f, 0.07f, Shade(c, 1.4f));
		Disc(b, 0.38f, 0.52f, 0.05f, UiRgb{255, 250, 160});
		Disc(b, 0.54f, 0.52f, 0.05f, UiRgb{255, 250, 160});
		// The feeler starts at the rim of the head, about 0.226 from its centre against a radius
		// of 0.22, and ends in a dot.
		Line(b, 0.3f, 0.34f, 0.2f, 0.16f, Shade(c, 0.8f), 1.5f);
		Disc(b, 0.2f, 0.16f, 0.035f, UiRgb{190, 250, 110});
		break;
	}
	}
}

void DrawCommandGlyph(EUiGlyph eGlyph, float x, float y, float s, UiRgb c, UiRgb accent)
{
	const Box b{x, y, s};
	// The outline is derived from the main colour, so a button that changes c gets a matching rim
	// without another parameter.
	const UiRgb o = Shade(c, 0.2f);
	switch (eGlyph)
	{
	case eUiGlyphStats:
		PolyFill(b, {0.12f, 0.86f, 0.88f, 0.86f, 0.88f, 0.92f, 0.12f, 0.92f}, c);
		Poly(b, {0.18f, 0.84f, 0.18f, 0.58f, 0.34f, 0.58f, 0.34f, 0.84f}, c, o, 1.0f);
		Poly(b, {0.42f, 0.84f, 0.42f, 0.38f, 0.58f, 0.38f, 0.58f, 0.84f}, accent, o, 1.0f);
		Poly(b, {0.66f, 0.84f, 0.66f, 0.16f, 0.82f, 0.16f, 0.82f, 0.84f}, c, o, 1.0f);
		break;
	case eUiGlyphRegen:
		// A heart with a plus.
		OutlinedDisc(b, 0.34f, 0.36f, 0.2f, c, o);
		OutlinedDisc(b, 0.66f, 0.36f, 0.2f, c, o);
		Poly(b, {0.12f, 0.44f, 0.5f, 0.9f, 0.88f, 0.44f}, c, o, 1.0f);
		// The second pass of discs hides the outline arcs and the triangle's top edge that would
		// cut through the heart.
		Disc(b, 0.34f, 0.36f, 0.2f, c);
		Disc(b, 0.66f, 0.36f, 0.2f, c);
		// Twelve corners trace the plus clockwise from its top left; its arms are 0.12 wide and it
		// spans 0.3 to 0.7 both ways.
		PolyFill(b, {0.44f, 0.3f, 0.56f, 0.3f, 0.56f, 0.44f, 0.7f, 0.44f, 0.7f, 0.56f, 0.56f, 0.56f, 0.56f, 0.7f, 0.44f, 0.7f, 0.44f, 0.56f,
						0.3f, 0.56f, 0.3f, 0.44f, 0.44f, 0.44f},
			accent);
		break;
	case eUiGlyphMine:
		// A pickaxe: handle across, curved head on top.
		Line(b, 0.22f, 0.88f, 0.66f, 0.3f, o, b.L(0.12f));
		// The same stroke drawn narrower over the dark one leaves a rim of 0.02 on each side, one
		// pixel in a box of 50.
		Line(b, 0.22f, 0.88f, 0.66f, 0.3f, accent, b.L(0.08f));
		Poly(b, {0.1f, 0.34f, 0.36f, 0.12f, 0.66f, 0.1f, 0.92f, 0.3f, 0.96f, 0.56f, 0.82f, 0.34f, 0.62f, 0.24f, 0.38f, 0.26f}, c, o, 1.0f);
		break;
	case eUiGlyphBuild:
	{
		// A block being set down with a trowel-like hammer.
		Poly(b, {0.36f, 0.42f, 0.66f, 0.56f, 0.36f, 0.7f, 0.06f, 0.56f}, Shade(c, 1.1f), o, 1.0f);
		Poly(b, {0.06f, 0.56f, 0.36f, 0.7f, 0.36f, 0.94f, 0.06f, 0.8f}, Shade(c, 0.8f), o, 1.0f);
		Poly(b, {0.36f, 0.7f, 0.66f, 0.56f, 0.66f, 0.8f, 0.36f, 0.94f}, Shade(c, 0.6f), o, 1.0f);
		Line(b, 0.6f, 0.5f, 0.86f, 0.14f, o, b.L(0.11f));
		Line(b, 0.6f, 0.5f, 0.86f, 0.14f, accent, b.L(0.07f));
		// Drawn after the handle so that it covers the handle's upper end at (0.86, 0.14).
		Poly(b, {0.66f, 0.12f, 0.8f, 0.02f, 0.98f, 0.24f, 0.86f, 0.34f}, c, o, 1.0f);
		break;
	}
	case eUiGlyphMutate:
	{
		// Two intertwined strands with rungs.
		const int n = 24;
		// Each step draws one short piece of both strands, over 1.25 turns from v 0.08 to 0.92.
		// For i = 4, t0 is 1/6, a0 about 1.309 and its sine 0.966, so the strands stand at u 0.751
		// and 0.249, and v0 is 0.22.
		for (int i = 0; i < n; ++i)
		{
			const float t0 = static_cast<float>(i) / n;
			const float t1 = static_cast<float>(i + 1) / n;
			const float a0 = t0 * 6.2832f * 1.25f;
			const float a1 = t1 * 6.2832f * 1.25f;
			const float v0 = 0.08f + t0 * 0.84f;
			const float v1 = 0.08f + t1 * 0.84f;
			Line(b, 0.5f + 0.26f * std::sin(a0), v0, 0.5f + 0.26f * std::sin(a1), v1, c, b.L(0.08f));
			// The minus sign sets this strand half a turn apart from the other; they cross where
			// the sine is zero, at t 0, 0.4 and 0.8.
			Line(b, 0.5f - 0.26f * std::sin(a0), v0, 0.5f - 0.26f * std::sin(a1), v1, accent, b.L(0.08f));
			// Puts a rung at i = 1, 4, 7 and so on up to 22, eight in all, and none at i = 0,
			// where both strands meet and it would have no length.
			if (i % 3 == 1)
			{
				Line(b, 0.5f + 0.26f * std::sin(a0), v0, 0.5f - 0.26f * std::sin(a0), v0, Shade(c, 0.8f), 1.0f);
			}
		}
		break;
	}
	case eUiGlyphPause:
		Poly(b, {0.24f, 0.18f, 0.42f, 0.18f, 0.42f, 0.82f, 0.24f, 0.82f}, c, o, 1.0f);
		Poly(b, {0.58f, 0.18f, 0.76f, 0.18f, 0.76f, 0.82f, 0.58f, 0.82f}, c, o, 1.0f);
		break;
	case eUiGlyphPlay:
		Poly(b, {0.28f, 0.16f, 0.82f, 0.5f, 0.28f, 0.84f}, c, o, 1.0f);
		break;
	case eUiGlyphNextUnit:
		OutlinedDisc(b, 0.3f, 0.34f, 0.14f, c, o);
		Poly(b, {0.1f, 0.8f, 0.14f, 0.58f, 0.3f, 0.5f, 0.46f, 0.58f, 0.5f, 0.8f}, c, o, 1.0f);
		Poly(b, {0.56f, 0.42f, 0.74f, 0.42f, 0.74f, 0.3f, 0.96f, 0.52f, 0.74f, 0.74f, 0.74f, 0.62f, 0.56f, 0.62f}, accent, o, 1.0f);
		break;
	case eUiGlyphNextCombat:
		al_draw_circle(b.X(0.5f), b.Y(0.5f), b.L(0.3f), UiColour(c), b.L(0.07f));
		Line(b, 0.5f, 0.06f, 0.5f, 0.32f, c, b.L(0.07f));
		Line(b, 0.5f, 0.68f, 0.5f, 0.94f, c, b.L(0.07f));
		Line(b, 0.06f, 0.5f, 0.32f, 0.5f, c, b.L(0.07f));
		Line(b, 0.68f, 0.5f, 0.94f, 0.5f, c, b.L(0.07f));
		Disc(b, 0.5f, 0.5f, 0.08f, accent);
		break;
	case eUiGlyphNextIdle:
		OutlinedDisc(b, 0.3f, 0.5f, 0.14f, c, o);
		Poly(b, {0.1f, 0.94f, 0.14f, 0.72f, 0.3f, 0.66f, 0.46f, 0.72f, 0.5f, 0.94f}, c, o, 1.0f);
		// The font size is cut to a whole number: a box of 48 gives 16 here and 12 for the second,
		// higher letter.
		DrawOutlinedText(static_cast<int>(b.L(0.34f)), accent, b.X(0.56f), b.Y(0.06f), ALLEGRO_ALIGN_LEFT, "z", o);
		DrawOutlinedText(static_cast<int>(b.L(0.26f)), accent, b.X(0.78f), b.Y(0.0f), ALLEGRO_ALIGN_LEFT, "z", o);
		break;
	case eUiGlyphCentreSelection:
	case eUiGlyphCentreCore:
	{
		// k and e are the near and far edges of the frame; from each corner two arms of 0.22 run
		// inwards along the sides.
		const float k = 0.1f;
		const float t = b.L(0.07f);
		const float e = 0.92f;
		Line(b, k, k, k + 0.22f, k, c, t);
		Line(b, k, k, k, k + 0.22f, c, t);
		Line(b, e, k, e - 0.22f, k, c, t);
		Line(b, e, k, e, k + 0.22f, c, t);
		Line(b, k, e, k + 0.22f, e, c, t);
		Line(b, k, e, k, e - 0.22f, c, t);
		Line(b, e, e, e - 0.22f, e, c, t);
		Line(b, e, e, e, e - 0.22f, c, t);
		if (eGlyph == eUiGlyphCentreCore)
		{
			// Needs pixels, not fractions, because it builds its own box: in a box of 50 at (0, 0)
			// it gets corner (10, 10) and side 31. It keeps its own colours and ignores c and
			// accent.
			DrawPowerCoreGlyph(b.X(0.2f), b.Y(0.2f), b.L(0.62f), false);
		}
		else
		{
			OutlinedDisc(b, 0.5f, 0.4f, 0.12f, accent, o);
			Poly(b, {0.3f, 0.76f, 0.34f, 0.58f, 0.5f, 0.52f, 0.66f, 0.58f, 0.7f, 0.76f}, accent, o, 1.0f);
		}
		break;
	}
	case eUiGlyphLayerUp:
	case eUiGlyphLayerDown:
	{
		const bool bUp = eGlyph == eUiGlyphLayerUp;
		// The slabs go from the lowest to the highest. They are 0.16 apart but 0.3 high, so each
		// one partly covers the one below and the stack reads as seen from above.
		FlatDiamond(b, 0.36f, 0.74f, 0.3f, 0.15f, Shade(c, 0.55f), 1.0f);
		FlatDiamond(b, 0.36f, 0.58f, 0.3f, 0.15f, Shade(c, 0.8f), 1.0f);
		FlatDiamond(b, 0.36f, 0.42f, 0.3f, 0.15f, bUp ? accent : c, 1.0f);
		if (bUp)
		{
			Arrow(b, 0.8f, 0.62f, 0.5f, true, accent);
		}
		else
		{
			// With cy 0.38 this arrow spans v 0.33 to 0.88, the mirror image of the upward one at
			// 0.12 to 0.67.
			Arrow(b, 0.8f, 0.38f, 0.5f, false, accent);
		}
		break;
	}
	}
}

// Only stores functions under the image names; nothing is painted until one of them is called. A
// name already in the table would have its painter replaced.
void AddIconPainters(PainterTable& table)
{
	static const std::pair<const char*, EUiResource> resources[] = {
		{"hud_icon_resource_biomass", eUiResourceBiomass},
		{"hud_icon_resource_common_dirt", eUiResourceDirt},
		{"hud_icon_resource_common_sand", eUiResourceSand},
		{"hud_icon_resource_common_frozen", eUiResourceIce},
		{"hud_icon_resource_stone", eUiResourceStone},
		{"hud_icon_resource_mineral", eUiResourceMinerals},
		{"hud_icon_resource_raremineral", eUiResourceRareMinerals},
	};
	for (const auto& entry : resources)
	{
		const EUiResource eResource = entry.second;
		// The resource is captured by value, since the painter runs long after this loop and its
		// variables are gone.
		table[entry.first] = [eResource]() { return PaintResourceIcon(eResource); };
	}
	table["hud_icon_powercore"] = []() { return PaintPowerCoreIcon(false); };
	table["hud_icon_powercore_warning"] = []() { return PaintPowerCoreIcon(true); };
}
