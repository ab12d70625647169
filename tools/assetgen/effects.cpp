// One-shot effect animations on the 64 x 72 sprite canvas, the shots in
// flight (small, pointing up; the game rotates them) and their hit bursts.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/PaintHelpers.h"
#include "tools/assetgen/TileGeometry.h"
#include "tools/assetgen/WorldPainters.h"

namespace
{
const float kPi = 3.14159265f;
const Rgba kWhite = RgbaFromBytes(255, 255, 255);

// Progress 0..1 of frame (1-based) in an animation of count frames.
float Progress(int frame, int count)
{
	// A one-frame animation stays at 0, which also avoids a division by zero. Frame 3 of 5 gives 2
	// / 4 = 0.5.
	return count > 1 ? static_cast<float>(frame - 1) / (count - 1) : 0.0f;
}

// The column reaches its full 60 pixels at t = 0.5 (0.5 * 1.6 + 0.2 = 1), while its half-width
// shrinks from 14 to 5.6 over the whole run.
void PaintSpawn(CCanvas& c, float t)
{
	// A column of green light grows, then narrows into the unit.
	const float h = 60.0f * std::min(1.0f, t * 1.6f + 0.2f);
	const float w = 14.0f * (1.0f - 0.6f * t);
	for (int y = static_cast<int>(kFootY - h); y < kFootY + 4; ++y)
		for (int x = static_cast<int>(kFootX - w); x <= static_cast<int>(kFootX + w); ++x)
		{
			// Distance of the pixel centre from the axis, 1 at the beam's edge. The loop bounds
			// are cut to whole pixels, so some columns lie outside and are skipped.
			const float u = std::fabs(x + 0.5f - kFootX) / w;
			if (u > 1.0f)
				continue;
			// Near 0 at the top of the column and 1 at the foot line, so the light is strongest at
			// the ground. The rows below the foot go past 1: at t = 0, h is 12 and the last row
			// gives 15 / 12 = 1.25, an alpha of at most 250.
			const float fade = (y - (kFootY - h)) / h;
			c.Blend(x, y, RgbaFromBytes(120, 255, 150, static_cast<int>(200 * (1.0f - u) * fade * (1.0f - t * 0.5f))));
		}
	DrawFloorDiamondRing(c, 0.4f + 0.5f * t, 2.0f, RgbaFromBytes(160, 255, 170, static_cast<int>(255 * (1.0f - t * 0.6f))));
	for (int k = 0; k < 8; ++k)
	{
		// Eight sparks 45 degrees apart turn by 2 radians over the run while their radius shrinks
		// from 14 to 0, so they end on the axis.
		const float a = k * kPi / 4.0f + t * 2.0f;
		c.FillEllipse(kFootX + std::cos(a) * 14.0f * (1.0f - t), kFootY - 10.0f - t * 30.0f - (k % 3) * 5.0f, 1.5f, 1.5f,
			RgbaFromBytes(220, 255, 220));
	}
}

// The strength follows half a sine wave and is 0 at both ends. PaintEffectArt therefore maps the
// progress to 0.05 .. 0.95, which leaves a strength of about 0.16 in the first and last frames
// instead of an empty picture.
void PaintTransportation(CCanvas& c, float t)
{
	// Teal beam flaring up and fading; rings rise through it.
	const float strength = std::sin(t * kPi);
	// Half-width from 4 to 14; the constant 4 keeps the division by w below valid when the
	// strength nears 0.
	const float w = 4.0f + 10.0f * strength;
	for (int y = 0; y < kFootY + 4; ++y)
		for (int x = static_cast<int>(kFootX - w); x <= static_cast<int>(kFootX + w); ++x)
		{
			const float u = std::fabs(x + 0.5f - kFootX) / w;
			if (u <= 1.0f)
				c.Blend(x, y, RgbaFromBytes(90, 230, 255, static_cast<int>(210 * strength * (1.0f - u * u))));
		}
	for (int k = 0; k < 3; ++k)
	{
		// A ring that has climbed 60 pixels starts again at the foot. At t = 0.5 ring 1 is at 40 +
		// 22 = 62, which wraps to 2 pixels above the foot.
		const float y = kFootY - std::fmod(t * 80.0f + k * 22.0f, 60.0f);
		c.DrawEllipseRing(kFootX, y, 14.0f, 7.0f, 1.5f, RgbaFromBytes(200, 250, 255, static_cast<int>(230 * strength)));
	}
	c.FillEllipse(kFootX, kFootY - 30.0f, 3.0f * strength + 1.0f, 20.0f * strength + 1.0f, RgbaFromBytes(255, 255, 255, static_cast<int>(200 * strength)));
}

void PaintHealing(CCanvas& c, float t)
{
	// Green crosses rising and fading.
	for (int k = 0; k < 5; ++k)
	{
		const float x = kFootX - 14.0f + k * 7.0f;
		// Each cross starts 9 pixels further along the same 44 pixel climb, so neighbours wrap at
		// different times: at t = 0.5 cross 4 is at 20 + 36 = 56, wrapped to 12.
		const float y = kFootY - 10.0f - std::fmod(t * 40.0f + k * 9.0f, 44.0f);
		const int alpha = static_cast<int>(255 * (1.0f - t * 0.7f));
		const Rgba g = RgbaFromBytes(90, 255, 120, alpha);
		c.FillRect(static_cast<int>(x - 1), static_cast<int>(y - 3), static_cast<int>(x + 2), static_cast<int>(y + 4), g);
		c.FillRect(static_cast<int>(x - 3), static_cast<int>(y - 1), static_cast<int>(x + 4), static_cast<int>(y + 2), g);
	}
	DrawFloorDiamondRing(c, 0.5f + 0.3f * t, 2.0f, RgbaFromBytes(120, 255, 140, static_cast<int>(200 * (1.0f - t))));
}

void PaintBlockRemove(CCanvas& c, float t)
{
	// A dust puff spreading from the block top.
	const uint32_t seed = 51;
	// The hash depends on the ball, a channel number and the fixed seed but not on t, so a ball
	// keeps its direction and speed from frame to frame.
	for (int k = 0; k < 10; ++k)
	{
		const float a = Hash01(k, 1, seed) * 2.0f * kPi;
		const float r = 4.0f + t * (14.0f + 8.0f * Hash01(k, 2, seed));
		const float x = kFootX + std::cos(a) * r, y = kFootY - 4.0f + std::sin(a) * r * 0.5f - t * 10.0f;
		const float size = 4.0f + 5.0f * t * Hash01(k, 3, seed) + 2.0f;
		c.FillBall(x, y, size, size * 0.8f, RgbaFromBytes(180, 160, 130, static_cast<int>(220 * (1.0f - 0.8f * t))));
	}
}

void PaintExplosion(CCanvas& c, float t)
{
	// Smoke grows outside, flames in the middle, a white-hot core that
	// shrinks away.
	const float r = 9.0f + 20.0f * std::sqrt(t);
	const float cy = kFootY - 16.0f - t * 10.0f;
	const uint32_t seed = 77;
	// No smoke up to t = 0.3, then a linear rise to 1. With seven frames it first shows in frame 3
	// (t = 0.33).
	const float smoke = std::max(0.0f, (t - 0.3f) / 0.7f);
	// Drawn from the outside in, smoke, flames, core, so that the smaller and brighter layers end
	// up on top.
	for (int layer = 0; layer < 3; ++layer)
	{
		// The core's scale falls to 0 at t = 1; its balls then drop under the 0.5 pixel limit
		// below and are not drawn.
		const float scale = layer == 0 ? 1.0f : (layer == 1 ? 0.72f : 0.42f * (1.0f - t));
		if (layer == 0 && smoke <= 0.0f)
			continue;
		Rgba colour = layer == 0 ? RgbaFromBytes(64, 58, 56, static_cast<int>(220 * (1.0f - t * 0.6f)))
			: (layer == 1 ? Mix(RgbaFromBytes(255, 170, 40), RgbaFromBytes(200, 50, 20), t) : RgbaFromBytes(255, 250, 210));
		// Fades the flames over the last 15 percent. Of seven frames only the last (t = 1) gets
		// here, with a factor of 0.
		if (layer == 1 && t > 0.85f)
			colour = WithAlpha(colour, (1.0f - t) / 0.15f);
		for (int k = 0; k < 8; ++k)
		{
			// The layer number shifts the hash channels, so the three layers do not repeat one
			// arrangement of balls.
			const float a = Hash01(k, 1 + layer, seed) * 2.0f * kPi;
			const float d = r * scale * 0.45f * Hash01(k, 2 + layer, seed);
			const float br = r * scale * (0.45f + 0.3f * Hash01(k, 3 + layer, seed)) * (layer == 0 ? 0.6f + 0.4f * smoke : 1.0f);
			if (br > 0.5f)
				c.FillBall(kFootX + std::cos(a) * d, cy + std::sin(a) * d * 0.8f - layer * 1.5f, br, br * 0.9f, colour);
		}
	}
	// The flash ends at t = 0.5, exactly where its alpha has fallen from 200 to 0; beyond that the
	// formula would go negative.
	if (t < 0.5f)
		DrawGlow(c, kFootX, cy, r, RgbaFromBytes(255, 230, 150, static_cast<int>(200 * (1.0f - t * 2.0f))));
}

void PaintBlockDestroyed(CCanvas& c, float t)
{
	// Debris chunks flying out and falling.
	const uint32_t seed = 91;
	for (int k = 0; k < 12; ++k)
	{
		const float vx = (Hash01(k, 1, seed) - 0.5f) * 50.0f;
		const float vy = -30.0f - Hash01(k, 2, seed) * 30.0f;
		const float x = kFootX + vx * t;
		// Thrown upwards (y grows downwards) and pulled back by 60 * t * t. A chunk with vy = -40
		// peaks at t = 1/3, 6.7 pixels above its start, and is 20 below it at t = 1.
		const float y = kFootY - 8.0f + vy * t + 60.0f * t * t;
		const float s = 2.0f + Hash01(k, 3, seed) * 2.5f;
		const Rgba chunk = Shade(RgbaFromBytes(130, 110, 90), 0.7f + 0.5f * Hash01(k, 4, seed));
		c.FillPolygon({{x - s, y}, {x, y - s}, {x + s, y}, {x, y + s * 0.7f}}, WithAlpha(chunk, 1.0f - t * 0.5f));
	}
	if (t < 0.4f)
		c.FillBall(kFootX, kFootY - 6.0f, 18.0f * (t + 0.3f), 10.0f * (t + 0.3f), RgbaFromBytes(170, 150, 120, 160));
}

void PaintLevelUp(CCanvas& c, float t, int level)
{
	// Golden rings rise; the level shows as that many chevrons.
	const Rgba gold = RgbaFromBytes(255, 214, 70, static_cast<int>(255 * (1.0f - t * 0.6f)));
	for (int k = 0; k < 2; ++k)
	{
		// The two rings are half of the 50 pixel climb apart, so one is half-way up when the other
		// starts again.
		const float y = kFootY - 2.0f - std::fmod(t * 50.0f + k * 25.0f, 50.0f);
		c.DrawEllipseRing(kFootX, y, 15.0f, 7.0f, 1.5f, gold);
	}
	const float top = kFootY - 36.0f - t * 18.0f;
	// A level of 0 or less draws no chevrons.
	for (int k = 0; k < level; ++k)
	{
		const float y = top + k * 5.0f;
		c.DrawLine(kFootX - 7.0f, y + 4.0f, kFootX, y, 2.0f, gold);
		c.DrawLine(kFootX, y, kFootX + 7.0f, y + 4.0f, 2.0f, gold);
	}
	for (int k = 0; k < 6; ++k)
	{
		const float a = k * kPi / 3.0f + t * 3.0f;
		const float r = 10.0f + 12.0f * t;
		c.FillEllipse(kFootX + std::cos(a) * r, kFootY - 20.0f + std::sin(a) * r * 0.5f, 1.3f, 1.3f, RgbaFromBytes(255, 255, 200));
	}
}

// One row of the shot table. The name is compared whole, without a frame number; core colours the
// inner 45 percent of the shot's half-width and glow the rest.
struct ShotLook
{
	const char* szName;
	int iWidth;
	int iHeight;
	Rgba core;
	Rgba glow;
};

const ShotLook kShots[] = {
	{"sprite_weapon_human_north", 6, 14, RgbaFromBytes(255, 230, 200), RgbaFromBytes(255, 80, 40)},
	{"sprite_weapon_alien_north", 6, 14, RgbaFromBytes(230, 255, 220), RgbaFromBytes(80, 255, 100)},
	{"sprite_weapon_humanheavy_north", 8, 18, RgbaFromBytes(255, 240, 200), RgbaFromBytes(255, 120, 30)},
	{"sprite_weapon_alienheavy_north", 8, 18, RgbaFromBytes(230, 255, 230), RgbaFromBytes(40, 220, 160)},
	{"sprite_weapon_lancer", 4, 24, RgbaFromBytes(255, 230, 255), RgbaFromBytes(220, 90, 255)},
	{"sprite_weapon_alien_lancersniper_north", 4, 30, RgbaFromBytes(255, 240, 255), RgbaFromBytes(180, 60, 255)},
	{"sprite_weapon_human_autocannon_north", 6, 10, RgbaFromBytes(255, 250, 200), RgbaFromBytes(255, 200, 40)},
	{"sprite_weapon_alien_autocannon_north", 6, 10, RgbaFromBytes(240, 255, 200), RgbaFromBytes(190, 255, 60)},
	{"sprite_weapon_human_blastersniper_north", 4, 28, RgbaFromBytes(255, 255, 255), RgbaFromBytes(255, 60, 60)},
};

CCanvas PaintShot(const ShotLook& look)
{
	CCanvas c(look.iWidth, look.iHeight);
	const float cx = look.iWidth * 0.5f;
	// Bright head at the top, a tail fading downwards.
	for (int y = 0; y < look.iHeight; ++y)
	{
		// 0 at the head and below 1 in the last row, so half keeps at least 40 percent of its
		// starting value and the division by it stays valid. A 6 x 14 shot narrows from 3.0 to
		// about 1.3.
		const float t = static_cast<float>(y) / look.iHeight;
		const float half = look.iWidth * 0.5f * (1.0f - t * 0.6f);
		for (int x = 0; x < look.iWidth; ++x)
		{
			const float u = std::fabs(x + 0.5f - cx) / half;
			if (u > 1.0f)
				continue;
			const Rgba colour = u < 0.45f ? look.core : look.glow;
			c.Set(x, y, WithAlpha(colour, (1.0f - t * 0.85f) * (u < 0.45f ? 1.0f : 0.75f)));
		}
	}
	return c;
}

// Four frames give t = 0, 1/3, 2/3 and 1. The radius grows from 3 to 11, and the core disc is gone
// in the last frame because of the 0.7 limit.
CCanvas PaintHit(const Rgba& core, const Rgba& glow, int frame, bool lancer)
{
	CCanvas c(24, 24);
	const float t = Progress(frame, 4);
	const float r = 3.0f + 8.0f * t;
	DrawGlow(c, 12.0f, 12.0f, r + 2.0f, WithAlpha(glow, 1.0f - t * 0.7f));
	if (t < 0.7f)
		c.FillEllipse(12.0f, 12.0f, r * 0.5f, r * 0.5f, WithAlpha(core, 1.0f - t));
	const int sparks = lancer ? 4 : 6;
	for (int k = 0; k < sparks; ++k)
	{
		// Four sparks starting at 45 degrees form an X for the lancer; the other hits have six,
		// turned by 0.3 radians off the horizontal.
		const float a = k * 2.0f * kPi / sparks + (lancer ? kPi / 4.0f : 0.3f);
		const float r0 = r * 0.6f, r1 = r + 3.0f;
		c.DrawLine(12.0f + std::cos(a) * r0, 12.0f + std::sin(a) * r0, 12.0f + std::cos(a) * r1, 12.0f + std::sin(a) * r1, 1.0f,
			WithAlpha(core, 1.0f - t * 0.8f));
	}
	return c;
}
}

// Tries whole shot names first, then hit names, then effect prefixes. An empty result means the
// name belongs to none of them.
std::optional<CCanvas> PaintEffectArt(const std::string& baseName)
{
	for (const ShotLook& look : kShots)
		if (baseName == look.szName)
			return PaintShot(look);
	// A weapon name with _hit in it is decided in this block: an unknown shooter returns empty
	// here and does not go on to the effects.
	if (baseName.starts_with("sprite_weapon_") && baseName.find("_hit") != std::string::npos)
	{
		const int frame = TrailingNumber(baseName, 1);
		if (baseName.starts_with("sprite_weapon_human_hit"))
			return PaintHit(RgbaFromBytes(255, 240, 200), RgbaFromBytes(255, 90, 40), frame, false);
		if (baseName.starts_with("sprite_weapon_alien_hit"))
			return PaintHit(RgbaFromBytes(230, 255, 220), RgbaFromBytes(80, 255, 100), frame, false);
		if (baseName.starts_with("sprite_weapon_lancer_hit"))
			return PaintHit(RgbaFromBytes(255, 230, 255), RgbaFromBytes(220, 90, 255), frame, true);
		return std::nullopt;
	}
	if (!baseName.starts_with("sprite_effect_"))
		return std::nullopt;
	// For level-ups rest[5] is the character after "lvlup": "lvlup3_04" shows three chevrons, a
	// bare "lvlup" two.
	const std::string rest = baseName.substr(std::string("sprite_effect_").size());
	// The count passed to Progress below must match the number of frames drawn for that effect,
	// since frame = count is what reaches t = 1. Frame 4 of the 7 explosion frames gives 3 / 6 =
	// 0.5.
	const int frame = TrailingNumber(rest, 1);
	CCanvas c(kSpriteWidth, kSpriteHeight);
	if (rest.starts_with("spawn_"))
		PaintSpawn(c, Progress(frame, 5));
	else if (rest.starts_with("transportation_"))
		PaintTransportation(c, Progress(frame, 10) * 0.9f + 0.05f);
	else if (rest.starts_with("healing_"))
		PaintHealing(c, Progress(frame, 6));
	else if (rest.starts_with("blockremove_"))
		PaintBlockRemove(c, Progress(frame, 6));
	else if (rest.starts_with("explosion_"))
		PaintExplosion(c, Progress(frame, 7));
	else if (rest.starts_with("blockdestroyed_"))
		PaintBlockDestroyed(c, Progress(frame, 10));
	else if (rest.starts_with("lvlup"))
		PaintLevelUp(c, Progress(frame, 10), rest.size() > 5 ? rest[5] - '0' : 2);
	else
		return std::nullopt;
	return c;
}
