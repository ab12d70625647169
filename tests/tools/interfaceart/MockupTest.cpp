/*
 * Composes five pictures of game screens from the interface images and saves them as PNG files in
 * the temporary directory for a person to look at. CMockup owns a canvas, the loaded fonts and a
 * cache of painted images. A scene creates one, clears the canvas, draws from back to front and
 * ends with Save. Nothing is compared with a reference: the test can fail only where an image
 * cannot be painted or a file cannot be written. Positions are plain pixel numbers, so a changed
 * layout in the game has to be copied here by hand.
 */
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "tests/tools/interfaceart/InterfaceArtFixture.h"
#include "tools/assetgen/ui/InterfaceArt.h"

namespace
{
	// Draws the images where the game screen draws them, with the game's
	// texts in the game's fonts and colours, at 1024 x 768, so that a person
	// can judge how frames, slots and labels fit together.
	class CMockup
	{
	public:
		// Loads the three text sizes the scenes may use. Allegro and its font add-ons must already
		// be running, because the constructor calls them straight away.
		CMockup(int w, int h, const std::string& strFont) : m_iWidth(w), m_iHeight(h)
		{
			// Memory bitmaps need no display, so the scenes can be drawn without a window. The
			// flag is Allegro thread state and stays set after the constructor returns.
			al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
			m_pScreen = al_create_bitmap(w, h);
			for (int iSize : {12, 14, 18})
			{
				m_mapFonts[iSize] = al_load_ttf_font(strFont.c_str(), iSize, 0);
			}
			m_strFont = strFont;
		}

		// The mock-up owns its canvas, fonts and cached images. Pointers handed out by Image or
		// Screen end with it.
		~CMockup()
		{
			for (auto& entry : m_mapImages)
			{
				al_destroy_bitmap(entry.second);
			}
			for (auto& entry : m_mapFonts)
			{
				al_destroy_font(entry.second);
			}
			al_destroy_bitmap(m_pScreen);
		}

		// Paints an image at its first request and returns the cached bitmap afterwards, so scenes
		// can ask for its size first and draw it later at no extra cost. The mock-up keeps
		// ownership, so callers must not destroy the result. A null result is cached too, and the
		// painting is not tried again.
		ALLEGRO_BITMAP* Image(const std::string& strName)
		{
			auto it = m_mapImages.find(strName);
			if (it == m_mapImages.end())
			{
				it = m_mapImages.emplace(strName, PaintInterfaceImage(strName, m_strFont)).first;
			}
			return it->second;
		}

		void Draw(const std::string& strName, float x, float y, float fScale = 1.0f)
		{
			ALLEGRO_BITMAP* pImage = Image(strName);
			// A failed assertion returns from Draw only, so the scene goes on without this image.
			// It stands before the blender change, which therefore cannot be left behind.
			ASSERT_NE(pImage, nullptr) << strName;
			// The target is selected after Image, because painting an image may have pointed
			// Allegro at another bitmap.
			al_set_target_bitmap(m_pScreen);
			// The images hold straight alpha, so the blender multiplies the colour by alpha here:
			// a red of 255 at half alpha adds about 128. Afterwards Allegro's default for
			// premultiplied colours comes back, on which Text, Rect and the direct primitive calls
			// rely.
			al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
			const float w = static_cast<float>(al_get_bitmap_width(pImage));
			const float h = static_cast<float>(al_get_bitmap_height(pImage));
			al_draw_scaled_bitmap(pImage, 0, 0, w, h, x, y, w * fScale, h * fScale, 0);
			al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
		}

		// The point is the top left corner of the text, or the top of its centre line when bCentre
		// is set. Sizes are limited to those loaded in the constructor; the map lookup would
		// insert a null font for another one, so a new size has to be added there first.
		void Text(int iSize, int r, int g, int b, float x, float y, bool bCentre, const std::string& strText)
		{
			al_set_target_bitmap(m_pScreen);
			al_draw_text(m_mapFonts[iSize], al_map_rgb(r, g, b), x, y, bCentre ? ALLEGRO_ALIGN_CENTRE : ALLEGRO_ALIGN_LEFT, strText.c_str());
		}

		// Takes two opposite corners, not a width and height. A half-transparent colour must
		// already be multiplied by its alpha, since the default blender adds it unchanged.
		void Rect(float x0, float y0, float x1, float y1, ALLEGRO_COLOR c)
		{
			al_set_target_bitmap(m_pScreen);
			al_draw_filled_rectangle(x0, y0, x1, y1, c);
		}

		// Allegro picks the file format from the extension of strFile. A file of the same name
		// from an earlier run is replaced, and a failed save is reported without stopping the
		// later scenes.
		void Save(const std::string& strFile)
		{
			const std::filesystem::path path = std::filesystem::temp_directory_path() / strFile;
			EXPECT_TRUE(al_save_bitmap(path.string().c_str(), m_pScreen));
			std::printf("mockup: %s\n", path.string().c_str());
		}

		ALLEGRO_BITMAP* Screen() const { return m_pScreen; }
		int W() const { return m_iWidth; }
		int H() const { return m_iHeight; }

	private:
		int m_iWidth;
		int m_iHeight;
		ALLEGRO_BITMAP* m_pScreen = nullptr;
		std::string m_strFont;
		std::map<int, ALLEGRO_FONT*> m_mapFonts;
		std::map<std::string, ALLEGRO_BITMAP*> m_mapImages;
	};

	// The order matters: the resource bar shows the icons from left to right as listed, while the
	// offer cards and the mutation cost pick entries by index.
	const char* const kResourceIcons[7] = {"hud_icon_resource_biomass", "hud_icon_resource_common_dirt", "hud_icon_resource_common_sand",
		"hud_icon_resource_common_frozen", "hud_icon_resource_stone", "hud_icon_resource_mineral", "hud_icon_resource_raremineral"};
}

// Run with --gtest_also_run_disabled_tests to write the mock-ups.
TEST_F(InterfaceArtTest, DISABLED_WritesGameScreenMockups)
{
	CMockup hud(1024, 768, FontPath());
	const int W = hud.W();
	const int H = hud.H();
	al_set_target_bitmap(hud.Screen());
	al_clear_to_color(al_map_rgb(70, 90, 60));
	// Dark bars 35 pixels high along the top and bottom edges, drawn first so that the frames lie
	// over them.
	hud.Rect(0, 0, W, 35, al_map_rgb(39, 39, 39));
	hud.Rect(0, H - 35, W, H, al_map_rgb(39, 39, 39));
	hud.Draw("hud_frame_gamesstatebuttons", 4, 0);
	hud.Draw("hud_frame_supplyship", W - 234, 0);
	// Centres a width of 410 pixels: 512 - 205 = 307.
	const int tx = W / 2 - 410 / 2;
	hud.Draw("hud_frame_topbuttons", tx, 0);
	// R = 1024 - 369 = 655 is the left edge of the resource bar, and the icons, numbers and labels
	// below are placed relative to it.
	const int R = W - 369;
	hud.Draw("hud_frame_resources", R, H - 69);
	hud.Draw("hud_main_button_pause_inactive", 9, 11);
	hud.Draw("hud_main_button_unpaused_active", 59, 11);
	// The circle is a direct Allegro call, which draws on whatever target is current, so the
	// canvas is selected by hand.
	al_set_target_bitmap(hud.Screen());
	al_draw_filled_circle(tx + 105, 15, 10, al_map_rgb(255, 0, 0));
	hud.Text(14, 255, 255, 255, tx + 105, 9, true, "3");
	for (int i = 0; i < 7; ++i)
	{
		// Columns are 45 pixels apart and start at R + 45, giving x = 700 for the first and 970
		// for the last. The column at R itself stays free for the power core, drawn after the loop
		// with the same offsets.
		const int x = R + 45 * (i + 1);
		hud.Draw(kResourceIcons[i], x + 18, H - 62);
		// The amounts run from 12 to 114, so both two-digit and three-digit numbers are seen
		// centred under their icons.
		hud.Text(18, 255, 255, 255, x + 30, H - 34, true, std::to_string(12 + i * 17));
		hud.Text(14, 255, 255, 255, x + 30, H - 19, true, std::to_string(6 + i * 12) + "%");
	}
	hud.Draw("hud_icon_powercore", R + 18, H - 62);
	hud.Text(18, 255, 255, 255, R + 30, H - 34, true, "100%");
	hud.Draw("hud_icon_labelrm", R + 317 - 52, H - 90 - 13);
	hud.Draw("hud_icon_label", R + 31 - 44, H - 90 - 13);
	hud.Text(14, 157, 198, 241, R + 31, H - 96, true, "Powercore");
	hud.Text(14, 157, 198, 241, R + 317, H - 96, true, "Rare Mineral");
	hud.Draw("hud_supplyship_available1", W - 234, 0);
	for (int n = 0; n < 2; ++n)
	{
		// The two offer cards start at y = 68 and y = 134.
		const int y = 68 + 66 * n;
		hud.Draw("hud_supplyship_offercard", W - 234, y);
		hud.Text(18, 50, 151, 255, W - 168, y + 7, false, n == 0 ? "Blaster Rifle" : "Worker");
		for (int k = 0; k < 3; ++k)
		{
			const int x = W - 168 + 55 * k;
			// Every second icon is taken: biomass, sand and stone for k = 0, 1 and 2. The third
			// price, 35, is red while the others are blue, to show both colours on one card.
			hud.Draw(kResourceIcons[k * 2], x, y + 34);
			hud.Text(18, k == 2 ? 255 : 50, k == 2 ? 0 : 151, k == 2 ? 0 : 255, x + 30, y + 36, false, std::to_string(15 + 10 * k));
		}
	}
	// Build strip with the selected card in the middle.
	const int y0 = (H - 83) / 2;
	for (int k = -2; k <= 2; ++k)
	{
		hud.Draw(k == 0 ? "hud_buildoptions_buildcard_selected" : "hud_buildoptions_buildcard", 11, y0 + 85 * k);
		hud.Draw("hud_icon_resource_common_dirt", 17 + 20, y0 + 85 * k + 6 + 24, 1.0f);
	}
	// Name and costs belong to the middle card, so they are placed from y0. They follow the loop
	// so that no card covers them.
	hud.Text(14, 50, 151, 255, 87, y0 + 8, false, "Timed explosive");
	hud.Draw("hud_icon_resource_biomass", 87, y0 + 30);
	hud.Text(18, 50, 151, 255, 117, y0 + 30, false, "20");
	hud.Draw("hud_icon_resource_mineral", 87, y0 + 54);
	hud.Text(18, 255, 0, 0, 117, y0 + 54, false, "15");
	hud.Draw("hud_icon_resource_raremineral", 153, y0 + 30);
	hud.Text(18, 50, 151, 255, 183, y0 + 30, false, "5");
	// The arrows start at y = 315 and y = 427, within the neighbouring cards, so they have to be
	// drawn after the whole strip.
	hud.Draw("hud_buildoptions_buildcard_arrowup", 110, y0 - 27);
	hud.Draw("hud_buildoptions_buildcard_arrowdown", 110, y0 + 85);
	// Single-unit panel with its buttons.
	const int py = H - 63;
	hud.Draw("hud_frame_unitstats_singleselected", 4, py);
	static const char* const buttons[5] = {"hud_main_unit_stats_active", "hud_main_unit_regen_inactive", "hud_main_unit_mine_selected",
		"hud_main_unit_build_active", "hud_main_unit_mutate_active"};
	for (int k = 0; k < 5; ++k)
	{
		// The background goes first, as the button image is laid over it at the same position.
		hud.Draw("hud_main_button_background", 190 + 60 * k, H - 64);
		hud.Draw(buttons[k], 190 + 60 * k, H - 64);
	}
	hud.Rect(33, py + 26, 54, py + 36, al_map_rgb(255, 0, 0));
	hud.Rect(33, py + 41, 70, py + 51, al_map_rgb(217, 159, 3));
	hud.Draw("hud_unit_small_level3", 145, py + 24);
	hud.Draw("sprite_weapontype_alienblasterrifle", 77, py + 26, 0.25f);
	hud.Text(14, 50, 151, 255, 85, py + 6, true, "Worker Ansk");
	// Group panel of six just above, for comparison.
	const int T = H - 134 - 90;
	hud.Draw("hud_frame_unitstats_multiselected2row", 4, T);
	for (int s = 0; s < 6; ++s)
	{
		// Four units fit in a row, 42 pixels apart, and the rest go 38 pixels lower. Unit 5 lands
		// in the second column of the second row, at x = 47 and y = T + 96.
		const int x = 5 + 42 * (s % 4);
		const int y = T + 58 + (s >= 4 ? 38 : 0);
		al_set_target_bitmap(hud.Screen());
		if (s == 1)
		{
			// The outline colour 244, 164, 96 at half strength, already multiplied by alpha: 244 /
			// 255 * 0.5 is about 0.48. It lies under the portrait and marks unit 1 as the
			// highlighted one.
			al_draw_filled_rectangle(x + 5, y, x + 46, y + 32, al_map_rgba_f(0.48f, 0.32f, 0.19f, 0.5f));
		}
		// The half-pixel offsets run the one-pixel line through pixel centres; on whole
		// coordinates it would straddle two pixels.
		al_draw_rectangle(x + 5.5f, y + 0.5f, x + 45.5f, y + 31.5f, s == 1 ? al_map_rgb(244, 164, 96) : al_map_rgb(238, 238, 238), 1);
		hud.Draw(s % 2 ? "hud_unit_preview_warrior" : "hud_unit_preview_worker", x + 14, y - 1);
		// Both bars stand on y + 30 and grow upwards, 20 and 25 pixels high here.
		hud.Rect(x + 6, y + 30 - 20, x + 9, y + 30, al_map_rgb(255, 0, 0));
		hud.Rect(x + 10, y + 30 - 25, x + 13, y + 30, al_map_rgb(244, 164, 96));
	}
	hud.Save("tavrok-mockup-hud.png");

	// The unit statistics dialog, centred.
	CMockup stats(1024, 768, FontPath());
	al_set_target_bitmap(stats.Screen());
	al_clear_to_color(al_map_rgb(20, 26, 20));
	ALLEGRO_BITMAP* pDialog = stats.Image("screen_unitstats");
	// The dialog's own size centres it, and its contents are offsets from this corner. The
	// equipment scene further down reuses cx and cy, so a change here moves that dialog too.
	const int cx = (1024 - al_get_bitmap_width(pDialog)) / 2;
	const int cy = (768 - al_get_bitmap_height(pDialog)) / 2;
	stats.Draw("screen_unitstats", cx, cy);
	stats.Draw("screen_unitstats_warrior", cx + 32, cy + 18);
	stats.Draw("hud_unit_level3", cx + 197, cy + 20);
	stats.Text(18, 50, 151, 255, cx + 297, cy + 20, false, "Warrior Grakh");
	stats.Text(18, 157, 198, 241, cx + 297, cy + 40, false, "Level 3");
	stats.Text(18, 50, 151, 255, cx + 297, cy + 80, false, "Kills");
	stats.Text(18, 157, 198, 241, cx + 352, cy + 80, false, "12");
	stats.Text(18, 50, 151, 255, cx + 297, cy + 100, false, "Blocks Mined");
	stats.Text(18, 157, 198, 241, cx + 422, cy + 100, false, "0");
	stats.Text(18, 50, 151, 255, cx + 297, cy + 120, false, "Blocks Built");
	stats.Text(18, 157, 198, 241, cx + 422, cy + 120, false, "0");
	static const char* const bars[10] = {"Health", "Energy", "Stamina", "Speed", "Accuracy", "Defense", "Perception", "Mining", "Building",
		"Bio Recovery"};
	for (int i = 0; i < 10; ++i)
	{
		// Ten rows 25 pixels apart, from cy + 160 to cy + 385, with bars 20 pixels high.
		const int y = cy + 160 + 25 * i;
		stats.Text(18, 50, 151, 255, cx + 197, y + 3, false, bars[i]);
		// The dark track is 275 pixels wide and comes first. The main part covers its first 150
		// pixels, and a lighter part of 30 pixels continues exactly where that ends, at 317 + 150
		// = 467. The number is drawn last, on top of the bar.
		stats.Rect(cx + 317, y, cx + 592, y + 20, al_map_rgb(17, 49, 82));
		stats.Rect(cx + 317, y, cx + 317 + 150, y + 20, al_map_rgb(50, 151, 255));
		stats.Rect(cx + 467, y, cx + 497, y + 20, al_map_rgb(157, 198, 241));
		stats.Text(18, 17, 49, 82, cx + 322, y + 3, false, "60");
	}
	stats.Text(18, 50, 151, 255, cx + 197, cy + 438, false, "XP");
	// The track alone, without a filled part, shows an empty bar.
	stats.Rect(cx + 317, cy + 435, cx + 592, cy + 455, al_map_rgb(17, 49, 82));
	stats.Draw("sprite_weapontype_alienheavyblasterrifle", cx + 676, cy + 16);
	stats.Text(18, 50, 151, 255, cx + 797, cy + 130, true, "Heavy Blaster Rifle");
	static const char* const labels[9] = {"Type", "Min Damage", "Max Damage", "Damage Type", "Shots per blast", "Rate of Fire", "Accuracy",
		"Magazine Size", "Reload speed"};
	// Pairs with labels by index, so both arrays need the same nine places. The equipment scene
	// uses the two arrays again.
	static const char* const values[9] = {"Heavy", "12", "20", "Blaster", "1", "Medium", "Good", "Medium (6)", "Slow"};
	for (int i = 0; i < 9; ++i)
	{
		stats.Text(18, 50, 151, 255, cx + 687, cy + 180 + 25 * i, false, labels[i]);
		stats.Text(18, 157, 198, 241, cx + 835, cy + 180 + 25 * i, false, values[i]);
	}
	stats.Draw("screen_button_changeweapon_mouseover", cx + 707, cy + 430);
	stats.Save("tavrok-mockup-unitstats.png");

	// The title screen's slot page over the tiled background.
	CMockup title(1024, 768, FontPath());
	al_set_target_bitmap(title.Screen());
	al_clear_to_color(al_map_rgb(255, 255, 255));
	ALLEGRO_BITMAP* pBackground = title.Image("titlescreen_background");
	// Set by hand because these are direct calls that bypass Draw. The tint's alpha of 0.8 lets a
	// fifth of the white canvas through where the background is opaque. The four copies are 1024
	// pixels apart, with their shared corner at (724, 724).
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
	al_draw_tinted_bitmap(pBackground, al_map_rgba_f(1, 1, 1, 0.8f), -300, -300, 0);
	al_draw_tinted_bitmap(pBackground, al_map_rgba_f(1, 1, 1, 0.8f), 724, -300, 0);
	al_draw_tinted_bitmap(pBackground, al_map_rgba_f(1, 1, 1, 0.8f), -300, 724, 0);
	al_draw_tinted_bitmap(pBackground, al_map_rgba_f(1, 1, 1, 0.8f), 724, 724, 0);
	al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
	ALLEGRO_BITMAP* pLogo = title.Image("title_splash");
	// Half the logo's size is subtracted so that its middle lies at (512, 96), whatever size it is
	// painted in.
	title.Draw("title_splash", 512 - al_get_bitmap_width(pLogo) / 2, 96 - al_get_bitmap_height(pLogo) / 2);
	// Slots form two columns at x = 184 and 552 and two rows at y = 250 and 403. The texts of the
	// empty slots sit 100 pixels right and 45 down from their frame, as in 552 + 100 = 652.
	title.Draw("title_gameslot_frame_selected", 184, 250);
	title.Draw("title_gameslot_frame", 552, 250);
	title.Draw("title_gameslot_frame", 184, 403);
	title.Draw("title_gameslot_frame", 552, 403);
	title.Draw("title_selectslot", 84, 250);
	title.Text(14, 64, 64, 64, 224, 275, false, "World 1");
	title.Text(14, 64, 64, 64, 224, 295, false, "2026-12-18 21:40");
	title.Text(14, 127, 127, 127, 652, 295, false, " - Empty - ");
	title.Text(14, 127, 127, 127, 284, 448, false, " - Empty - ");
	title.Text(14, 127, 127, 127, 652, 448, false, " - Empty - ");
	title.Draw("title_playgame_selected", 156, 602);
	title.Draw("title_delete_game", 668, 599);
	title.Text(18, 0, 0, 0, 512, 700, true, "Generating world");
	title.Text(18, 238, 238, 238, 512, 730, true, "Tip: workers dig, warriors fight.");
	title.Save("tavrok-mockup-title.png");

	// The mutation dialog with the scout card hovered.
	CMockup mutate(1024, 768, FontPath());
	al_set_target_bitmap(mutate.Screen());
	al_clear_to_color(al_map_rgb(20, 26, 20));
	ALLEGRO_BITMAP* pMutate = mutate.Image("screen_mutate");
	const int mx = (1024 - al_get_bitmap_width(pMutate)) / 2;
	const int my = (768 - al_get_bitmap_height(pMutate)) / 2;
	mutate.Draw("screen_mutate", mx, my);
	mutate.Text(18, 50, 151, 255, mx + 473, my + 20, true, "Mutation options");
	static const char* const classes[3] = {"Scout", "Warrior", "Engineer"};
	for (int c = 0; c < 3; ++c)
	{
		// Three cards side by side, 310 pixels apart. Their contents are offsets from x and y.
		const int x = mx + 17 + 310 * c;
		const int y = my + 50;
		mutate.Text(18, 157, 198, 241, x + 150, y + 92, true, classes[c]);
		for (int l = 0; l < 5; ++l)
		{
			mutate.Text(14, 50, 151, 255, x + 10, y + 132 + 20 * l, false, "A line of the unit's description text.");
		}
		mutate.Text(14, 50, 151, 255, x + 40, y + 252, false, "Weapon capacity");
		mutate.Text(14, 157, 198, 241, x + 180, y + 252, false, "Medium");
		for (int n = 0; n < 8; ++n)
		{
			// Entries 0 to 3 fill the left column and 4 to 7 the right one. Entry 5 falls in the
			// second row on the right, at y + 312, and is the red one.
			mutate.Text(14, n == 5 ? 255 : 50, n == 5 ? 0 : 151, n == 5 ? 0 : 255, x + (n < 4 ? 40 : 140), y + 292 + 20 * (n % 4), false,
				n < 4 ? "140% Health" : "116% Accuracy");
		}
		// The hover frame comes after the card's texts, so it lies on top of them.
		if (c == 0)
		{
			al_set_target_bitmap(mutate.Screen());
			al_draw_rectangle(x + 0.5f, y + 0.5f, x + 300.5f, y + 400.5f, al_map_rgb(157, 198, 241), 1);
		}
	}
	mutate.Text(18, 50, 151, 255, mx + 167, my + 481, false, "Mutation Cost:");
	for (int k = 0; k < 4; ++k)
	{
		// The indexes are 0, 2, 4 and 6: biomass, sand, stone and rare mineral. The remainder
		// would matter from a fifth entry on, where 8 wraps to 1 instead of leaving the array.
		mutate.Draw(kResourceIcons[k * 2 % 7], mx + 327 + 60 * k, my + 478);
		mutate.Text(18, 50, 151, 255, mx + 327 + 60 * k + 32, my + 481, false, "20");
	}
	mutate.Save("tavrok-mockup-mutate.png");

	// The equipment dialog of a scout, the rifle hovered.
	CMockup equip(1024, 768, FontPath());
	al_set_target_bitmap(equip.Screen());
	al_clear_to_color(al_map_rgb(20, 26, 20));
	equip.Draw("screen_equipment", cx, cy);
	equip.Text(18, 50, 151, 255, cx + 50, cy + 20, false, "Name");
	equip.Text(18, 157, 198, 241, cx + 110, cy + 20, false, "Scout Ilu");
	equip.Text(18, 50, 151, 255, cx + 250, cy + 20, false, "Weapon Capacity");
	equip.Text(18, 157, 198, 241, cx + 410, cy + 20, false, "Medium");
	equip.Text(18, 50, 151, 255, cx + 500, cy + 20, false, "Current weapon");
	equip.Text(18, 157, 198, 241, cx + 660, cy + 20, false, "Blaster Pistol");
	// Endings of the image names, completed with "sprite_weapontype_" in the loop. The heavy array
	// below goes by the same index, so an entry added or moved here needs the same change there.
	static const char* const order[16] = {"alienblasterpistol", "alienblasterscatterpistol", "alienblasterrifle", "alienblasterscatterrifle",
		"alienheavyblasterrifle", "alienblasterblasterautocannon", "alienblasterheavycannon", "alienlancerrifle", "alienheavylancerrifle",
		"alienlancersniper", "humanblasterpistol", "humanblasterautopistol", "humanblasterrifle", "humanblasterscatterrifle", "humanautocannon",
		"humanblastersniperrifle"};
	static const bool heavy[16] = {false, false, false, false, true, false, true, false, true, true, false, false, false, false, true, false};
	for (int i = 0; i < 16; ++i)
	{
		// A grid of four by four with cells of 128 x 50 and gaps of 10 both ways. Weapon 6 goes to
		// column 2 of row 1, at cx + 306 and cy + 120.
		const int x = cx + 30 + 138 * (i % 4);
		const int y = cy + 60 + 60 * (i / 4);
		al_set_target_bitmap(equip.Screen());
		if (i == 0)
		{
			// Marks the current weapon, the blaster pistol named in the heading. It is drawn
			// before the sprite and so shines through behind it, in the premultiplied form the
			// default blender expects.
			al_draw_filled_rectangle(x, y, x + 128, y + 50, al_map_rgba_f(0.31f, 0.39f, 0.47f, 0.5f));
		}
		equip.Draw(std::string("sprite_weapontype_") + order[i], x, y, 0.5f);
		equip.Text(14, heavy[i] ? 255 : 157, heavy[i] ? 119 : 198, heavy[i] ? 119 : 241, x + 110, y + 35, true, std::to_string(i % 3));
		al_set_target_bitmap(equip.Screen());
		if (heavy[i])
		{
			// The red tint for heavy weapons goes over sprite and count, unlike the highlight
			// above, so that the whole cell looks dimmed.
			al_draw_filled_rectangle(x, y, x + 128, y + 50, al_map_rgba_f(0.5f, 0.23f, 0.23f, 0.5f));
		}
		// Weapon 2 is the hovered rifle, the same one whose details fill the right-hand side after
		// the loop.
		if (i == 2)
		{
			al_draw_rectangle(x + 0.5f, y + 0.5f, x + 127.5f, y + 49.5f, al_map_rgb(157, 198, 241), 1);
		}
	}
	equip.Draw("sprite_weapontype_alienblasterrifle", cx + 646, cy + 76);
	equip.Text(18, 50, 151, 255, cx + 767, cy + 190, true, "Blaster Rifle");
	for (int i = 0; i < 9; ++i)
	{
		equip.Text(18, 50, 151, 255, cx + 657, cy + 240 + 25 * i, false, labels[i]);
		equip.Text(18, 157, 198, 241, cx + 805, cy + 240 + 25 * i, false, values[i]);
	}
	equip.Save("tavrok-mockup-equipment.png");
}
