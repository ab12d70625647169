/*
 * Fills the interface members of a GameResources: fonts, one-shot effects, map-view alerts, HUD,
 * dialogs and title screens. Each Load function asks the loader for resources by name and stores
 * what comes back in members of r; no result is tested here, so dealing with a bad name is left to
 * the loader. The functions share only r and the loader, and none reads a member that another one
 * here has set. Order does matter inside LoadHud, where one animation reuses an icon stored just
 * before it.
 */
#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"
#include "view/resources/GameResources.h"

#include <string>

namespace
{
// The frames first to last of a one-shot effect.
std::vector<AnimationFrame> EffectFrames(const char* szStem, int first, int last)
{
	std::vector<AnimationFrame> frames;
	// Both ends are included: the stem sprite_effect_spawn_ with 1 and 5 gives
	// sprite_effect_spawn_1 to sprite_effect_spawn_5, five frames in rising order. The number is
	// added without padding or separator, so the stem must bring its own underscore. If first is
	// greater than last, the list stays empty.
	for (int number = first; number <= last; ++number)
		frames.emplace_back(szStem + std::to_string(number));
	return frames;
}
}

// All three members use the same font name and differ only in the number passed, so a change of
// font has to be made in all three calls.
void LoadFonts(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiFontLarge = loader.Font("font", 18);
	r.m_uiFontMedium = loader.Font("font", 14);
	r.m_uiFontSmall = loader.Font("font", 12);
}

// Every effect passes 1 and false, where the HUD animations pass 8 and true. The frame ranges are
// written by hand: an added image stays out of its effect until the upper bound here is raised,
// and a bound set too high asks for a name that has no image.
void LoadEffects(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiSpriteEffectSpawnAnim = loader.Animation(1, false, EffectFrames("sprite_effect_spawn_", 1, 5));
	r.m_uiSpriteEffectTransportationAnim = loader.Animation(1, false, EffectFrames("sprite_effect_transportation_", 1, 10));
	r.m_uiSpriteEffectHealingAnim = loader.Animation(1, false, EffectFrames("sprite_effect_healing_", 1, 6));
	r.m_uiSpriteEffectBlockremoveAnim = loader.Animation(1, false, EffectFrames("sprite_effect_blockremove_", 1, 6));
	// The short explosion below is built from the same stem, so renaming or renumbering these
	// images changes both effects.
	r.m_uiSpriteEffectExplosionAnim = loader.Animation(1, false, EffectFrames("sprite_effect_explosion_", 1, 7));
	// The short explosion leaves out the first flash.
	r.m_uiSpriteEffectExplosionShortAnim = loader.Animation(1, false, EffectFrames("sprite_effect_explosion_", 2, 7));
	r.m_uiSpriteEffectBlockdestroyedAnim = loader.Animation(1, false, EffectFrames("sprite_effect_blockdestroyed_", 1, 10));
	// Each level-up effect has a member of its own, so a further level needs a new member and a
	// new line here. The level badges in LoadHud instead follow GameResources::kLevelCount.
	r.m_uiSpriteEffectLvlup2Anim = loader.Animation(1, false, EffectFrames("sprite_effect_lvlup2_", 1, 10));
	r.m_uiSpriteEffectLvlup3Anim = loader.Animation(1, false, EffectFrames("sprite_effect_lvlup3_", 1, 10));
	r.m_uiSpriteEffectLvlup4Anim = loader.Animation(1, false, EffectFrames("sprite_effect_lvlup4_", 1, 10));
	r.m_uiSpriteEffectLvlup5Anim = loader.Animation(1, false, EffectFrames("sprite_effect_lvlup5_", 1, 10));
}

// Apart from the tile frame, this is three sets of ten images: alert, alertmpc and alertppc, each
// with eight compass directions plus levelabove and levelbelow. A new direction needs a line in
// each set. Member and image name are paired by hand, and a mismatch still compiles but stores the
// wrong picture.
void LoadMapView(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiSelectedTileFrame = loader.Image("selected_tile_frame");
	r.m_uiSpriteMapviewAlertNorth = loader.Image("sprite_mapview_alert_north");
	r.m_uiSpriteMapviewAlertSouth = loader.Image("sprite_mapview_alert_south");
	r.m_uiSpriteMapviewAlertWest = loader.Image("sprite_mapview_alert_west");
	r.m_uiSpriteMapviewAlertEast = loader.Image("sprite_mapview_alert_east");
	r.m_uiSpriteMapviewAlertNorthwest = loader.Image("sprite_mapview_alert_northwest");
	r.m_uiSpriteMapviewAlertNortheast = loader.Image("sprite_mapview_alert_northeast");
	r.m_uiSpriteMapviewAlertSouthwest = loader.Image("sprite_mapview_alert_southwest");
	r.m_uiSpriteMapviewAlertSoutheast = loader.Image("sprite_mapview_alert_southeast");
	r.m_uiSpriteMapviewAlertLevelabove = loader.Image("sprite_mapview_alert_levelabove");
	r.m_uiSpriteMapviewAlertLevelbelow = loader.Image("sprite_mapview_alert_levelbelow");
	r.m_uiSpriteMapviewAlertmpcNorth = loader.Image("sprite_mapview_alertmpc_north");
	r.m_uiSpriteMapviewAlertmpcSouth = loader.Image("sprite_mapview_alertmpc_south");
	r.m_uiSpriteMapviewAlertmpcWest = loader.Image("sprite_mapview_alertmpc_west");
	r.m_uiSpriteMapviewAlertmpcEast = loader.Image("sprite_mapview_alertmpc_east");
	r.m_uiSpriteMapviewAlertmpcNorthwest = loader.Image("sprite_mapview_alertmpc_northwest");
	r.m_uiSpriteMapviewAlertmpcNortheast = loader.Image("sprite_mapview_alertmpc_northeast");
	r.m_uiSpriteMapviewAlertmpcSouthwest = loader.Image("sprite_mapview_alertmpc_southwest");
	r.m_uiSpriteMapviewAlertmpcSoutheast = loader.Image("sprite_mapview_alertmpc_southeast");
	r.m_uiSpriteMapviewAlertmpcLevelabove = loader.Image("sprite_mapview_alertmpc_levelabove");
	r.m_uiSpriteMapviewAlertmpcLevelbelow = loader.Image("sprite_mapview_alertmpc_levelbelow");
	r.m_uiSpriteMapviewAlertppcNorth = loader.Image("sprite_mapview_alertppc_north");
	r.m_uiSpriteMapviewAlertppcSouth = loader.Image("sprite_mapview_alertppc_south");
	r.m_uiSpriteMapviewAlertppcWest = loader.Image("sprite_mapview_alertppc_west");
	r.m_uiSpriteMapviewAlertppcEast = loader.Image("sprite_mapview_alertppc_east");
	r.m_uiSpriteMapviewAlertppcNorthwest = loader.Image("sprite_mapview_alertppc_northwest");
	r.m_uiSpriteMapviewAlertppcNortheast = loader.Image("sprite_mapview_alertppc_northeast");
	r.m_uiSpriteMapviewAlertppcSouthwest = loader.Image("sprite_mapview_alertppc_southwest");
	r.m_uiSpriteMapviewAlertppcSoutheast = loader.Image("sprite_mapview_alertppc_southeast");
	r.m_uiSpriteMapviewAlertppcLevelabove = loader.Image("sprite_mapview_alertppc_levelabove");
	r.m_uiSpriteMapviewAlertppcLevelbelow = loader.Image("sprite_mapview_alertppc_levelbelow");
}

// Meant to run once for each GameResources: the badge vectors are appended to, so a second run
// would put a second set behind the first, while the other members would just be overwritten.
void LoadHud(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiHudFrameGamesstatebuttons = loader.Image("hud_frame_gamesstatebuttons");
	r.m_uiHudFrameTopbuttons = loader.Image("hud_frame_topbuttons");
	r.m_uiHudFrameSupplyship = loader.Image("hud_frame_supplyship");
	r.m_uiHudFrameResources = loader.Image("hud_frame_resources");
	r.m_uiHudFrameUnitstatsSingleselected = loader.Image("hud_frame_unitstats_singleselected");
	r.m_uiHudFrameUnitstatsMultiselected1row = loader.Image("hud_frame_unitstats_multiselected1row");
	r.m_uiHudFrameUnitstatsMultiselected2row = loader.Image("hud_frame_unitstats_multiselected2row");
	// Unit types are listed by hand; a new one needs a preview here and a matching
	// screen_unitstats image in LoadDialogs.
	r.m_uiHudUnitPreviewWorker = loader.Image("hud_unit_preview_worker");
	r.m_uiHudUnitPreviewWarrior = loader.Image("hud_unit_preview_warrior");
	r.m_uiHudUnitPreviewScout = loader.Image("hud_unit_preview_scout");
	r.m_uiHudUnitPreviewEngineer = loader.Image("hud_unit_preview_engineer");
	r.m_uiHudMainButtonBackground = loader.Image("hud_main_button_background");
	// The button states are not uniform: stats has only an active image, mine and build have
	// active and selected, mutate and regen have active and inactive.
	r.m_uiHudMainUnitStatsActive = loader.Image("hud_main_unit_stats_active");
	r.m_uiHudMainUnitMineActive = loader.Image("hud_main_unit_mine_active");
	r.m_uiHudMainUnitMineSelected = loader.Image("hud_main_unit_mine_selected");
	r.m_uiHudMainUnitBuildActive = loader.Image("hud_main_unit_build_active");
	r.m_uiHudMainUnitBuildSelected = loader.Image("hud_main_unit_build_selected");
	r.m_uiHudMainUnitMutateActive = loader.Image("hud_main_unit_mutate_active");
	r.m_uiHudMainUnitMutateInactive = loader.Image("hud_main_unit_mutate_inactive");
	r.m_uiHudMainUnitRegenActive = loader.Image("hud_main_unit_regen_active");
	r.m_uiHudMainUnitRegenInactive = loader.Image("hud_main_unit_regen_inactive");
	r.m_uiHudIconLabel = loader.Image("hud_icon_label");
	r.m_uiHudIconLabelrm = loader.Image("hud_icon_labelrm");
	// Levels count from 1 but the vector from 0, so the badge for a level sits at index level - 1:
	// hud_unit_level1 at 0, hud_unit_level2 at 1. The small badges below are pushed in the same
	// order, so one index serves both vectors. Raising kLevelCount calls for new images in both
	// sets.
	for (uint32_t level = 1; level <= GameResources::kLevelCount; ++level)
		r.m_vecUnitLevelBadges.push_back(loader.Image("hud_unit_level" + std::to_string(level)));
	for (uint32_t level = 1; level <= GameResources::kLevelCount; ++level)
		r.m_vecUnitLevelBadgesSmall.push_back(loader.Image("hud_unit_small_level" + std::to_string(level)));
	// Only the active pause button is animated; its inactive form and both unpaused forms are
	// still images. The stem has no trailing underscore, unlike those of the markers below.
	r.m_uiHudMainButtonPauseActiveAnim = loader.Animation(8, true, NumberedFrames("hud_main_button_pause_active", {1, 2}));
	r.m_uiHudMainButtonPauseInactive = loader.Image("hud_main_button_pause_inactive");
	r.m_uiHudMainButtonUnpausedActive = loader.Image("hud_main_button_unpaused_active");
	r.m_uiHudMainButtonUnpausedInactive = loader.Image("hud_main_button_unpaused_inactive");
	// Frame 2 is listed again after 3 so that a repeat runs 1, 2, 3, 2, 1 and steps back down
	// instead of jumping from 3 to 1. The mine and build markers have two frames and need no such
	// return step.
	r.m_uiSelectedEntityMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_entity_marker_", {1, 2, 3, 2}));
	r.m_uiSelectedGroupentityMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_groupentity_marker_", {1, 2, 3, 2}));
	r.m_uiSelectedTargetMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_target_marker_", {1, 2, 3, 2}));
	r.m_uiSelectedMoveMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_move_marker_", {1, 2, 3, 2}));
	r.m_uiSelectedMineMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_mine_marker_", {1, 2}));
	r.m_uiSelectedBuildMarkerAnim = loader.Animation(8, true, NumberedFrames("selected_build_marker_", {1, 2}));
	// Has to be loaded before the warning animation, which passes this member's value along with
	// the name for its second frame. Moved below it, that frame would be given whatever the member
	// held earlier.
	r.m_uiHudIconPowercore = loader.Image("hud_icon_powercore");
	// The warning blinks between its own image and the plain icon.
	r.m_uiHudIconPowercoreWarningAnim = loader.Animation(
		8, true, {AnimationFrame("hud_icon_powercore_warning"), AnimationFrame("hud_icon_powercore", r.m_uiHudIconPowercore)});
	r.m_uiHudIconResourceBiomass = loader.Image("hud_icon_resource_biomass");
	r.m_uiHudIconResourceCommonDirt = loader.Image("hud_icon_resource_common_dirt");
	r.m_uiHudIconResourceCommonSand = loader.Image("hud_icon_resource_common_sand");
	r.m_uiHudIconResourceCommonFrozen = loader.Image("hud_icon_resource_common_frozen");
	r.m_uiHudIconResourceStone = loader.Image("hud_icon_resource_stone");
	r.m_uiHudIconResourceMineral = loader.Image("hud_icon_resource_mineral");
	r.m_uiHudIconResourceRaremineral = loader.Image("hud_icon_resource_raremineral");
	// The state out of range is a still image, while approaching, available and leaving each
	// alternate between two frames.
	r.m_uiHudSupplyshipNotinrange = loader.Image("hud_supplyship_notinrange");
	r.m_uiHudSupplyshipApproachingAnim = loader.Animation(8, true, NumberedFrames("hud_supplyship_approaching", {1, 2}));
	r.m_uiHudSupplyshipAvailableAnim = loader.Animation(8, true, NumberedFrames("hud_supplyship_available", {1, 2}));
	r.m_uiHudSupplyshipLeavingAnim = loader.Animation(8, true, NumberedFrames("hud_supplyship_leaving", {1, 2}));
}

void LoadDialogs(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiScreenMutate = loader.Image("screen_mutate");
	r.m_uiHudSupplyshipOffercard = loader.Image("hud_supplyship_offercard");
	r.m_uiHudBuildoptionsBuildcard = loader.Image("hud_buildoptions_buildcard");
	r.m_uiHudBuildoptionsBuildcardSelected = loader.Image("hud_buildoptions_buildcard_selected");
	r.m_uiHudBuildoptionsBuildcardArrowup = loader.Image("hud_buildoptions_buildcard_arrowup");
	r.m_uiHudBuildoptionsBuildcardArrowdown = loader.Image("hud_buildoptions_buildcard_arrowdown");
	r.m_uiScreenUnitstats = loader.Image("screen_unitstats");
	r.m_uiScreenUnitstatsScout = loader.Image("screen_unitstats_scout");
	r.m_uiScreenUnitstatsWarrior = loader.Image("screen_unitstats_warrior");
	r.m_uiScreenUnitstatsWorker = loader.Image("screen_unitstats_worker");
	r.m_uiScreenUnitstatsEngineer = loader.Image("screen_unitstats_engineer");
	r.m_uiScreenButtonChangeweapon = loader.Image("screen_button_changeweapon");
	r.m_uiScreenButtonChangeweaponMouseover = loader.Image("screen_button_changeweapon_mouseover");
	r.m_uiScreenEquipment = loader.Image("screen_equipment");
}

// Most entries come in pairs, a plain image and one with _selected added, and both lines must be
// kept in step when an entry is added. The background, the splash and the slot heading have no
// selected form.
void LoadFrontEnd(GameResources& r, CGameResourceLoader& loader)
{
	r.m_uiTitlescreenBackground = loader.Image("titlescreen_background");
	r.m_uiTitleSplash = loader.Image("title_splash");
	r.m_uiTitleSelectslot = loader.Image("title_selectslot");
	r.m_uiTitlePlaygame = loader.Image("title_playgame");
	r.m_uiTitlePlaygameSelected = loader.Image("title_playgame_selected");
	r.m_uiTitleResumegame = loader.Image("title_resumegame");
	r.m_uiTitleResumegameSelected = loader.Image("title_resumegame_selected");
	r.m_uiTitleAbout = loader.Image("title_about");
	r.m_uiTitleAboutSelected = loader.Image("title_about_selected");
	r.m_uiTitleQuitgame = loader.Image("title_quitgame");
	r.m_uiTitleQuitgameSelected = loader.Image("title_quitgame_selected");
	r.m_uiTitleSavequitgame = loader.Image("title_savequitgame");
	r.m_uiTitleSavequitgameSelected = loader.Image("title_savequitgame_selected");
	// The in-game quit entry uses the same two images as the title screen's quit entry, but has
	// its own members, so either can be given new artwork without touching the other.
	r.m_uiTitleQuitgameInGame = loader.Image("title_quitgame");
	r.m_uiTitleQuitgameInGameSelected = loader.Image("title_quitgame_selected");
	r.m_uiTitleGenerate = loader.Image("title_generate");
	r.m_uiTitleGenerateSelected = loader.Image("title_generate_selected");
	r.m_uiTitleSmallmap = loader.Image("title_smallmap");
	r.m_uiTitleSmallmapSelected = loader.Image("title_smallmap_selected");
	r.m_uiTitleBigmap = loader.Image("title_bigmap");
	r.m_uiTitleBigmapSelected = loader.Image("title_bigmap_selected");
	r.m_uiTitleHugemap = loader.Image("title_hugemap");
	r.m_uiTitleHugemapSelected = loader.Image("title_hugemap_selected");
	r.m_uiTitleDebugseed = loader.Image("title_debugseed");
	r.m_uiTitleDebugseedSelected = loader.Image("title_debugseed_selected");
	r.m_uiTitleRandomseed = loader.Image("title_randomseed");
	r.m_uiTitleRandomseedSelected = loader.Image("title_randomseed_selected");
	r.m_uiTitleCreateGame = loader.Image("title_create_game");
	r.m_uiTitleCreateGameSelected = loader.Image("title_create_game_selected");
	r.m_uiTitleDeleteGame = loader.Image("title_delete_game");
	// This name ends in _select, not _selected as in the other pairs, in both the member and the
	// image.
	r.m_uiTitleDeleteGameSelect = loader.Image("title_delete_game_select");
	r.m_uiTitleGameslotFrame = loader.Image("title_gameslot_frame");
	r.m_uiTitleGameslotFrameSelected = loader.Image("title_gameslot_frame_selected");
}
