/*
 * Fills the GameResources fields for scenery, machines, stores, lights and other objects that
 * stand on blocks, by asking the loader for each image or animation by name. Small helpers build
 * the frame lists that need padded numbers, a long rest or a shared still image, and LoadSilo
 * fills one store record per resource. LoadWorldObjects then runs straight through without
 * branches. Its order matters in two places: the empty silo image must be loaded before the silos,
 * and each resting alarm light before the animation that reuses its handle.
 */
#include "view/resources/GameResourceLoader.h"
#include "view/resources/GameResourceLoading.h"
#include "view/resources/GameResources.h"

#include <cstdio>
#include <string>

namespace
{
// Frame numbers written with two digits: 01, 02 ...
std::vector<AnimationFrame> PaddedFrames(const char* szStem, std::initializer_list<int> numbers)
{
	// Frames keep the order and the repeats of the list, so a picture is held longer by naming its
	// number several times.
	std::vector<AnimationFrame> frames;
	for (int number : numbers)
	{
		// Sixteen bytes hold any int with its sign and terminator, so the text is never cut. The
		// width is a minimum: 9 becomes "09" and 10 stays "10".
		char digits[16];
		std::snprintf(digits, sizeof(digits), "%02d", number);
		// Converting the digits to std::string first makes the + join text; two plain char
		// pointers could not be added.
		frames.emplace_back(szStem + std::string(digits));
	}
	return frames;
}

// Ore rests on its plain image for five frames, then glints once.
std::vector<AnimationFrame> GlintFrames(const char* szImage)
{
	// The round brackets ask for five copies of one frame. With the glint added below, the list
	// has six frames, five of them naming the plain image.
	std::vector<AnimationFrame> frames(5, AnimationFrame(szImage));
	// The glint's file name is the plain name plus "_reflection", so "sprite_ore_minerals" needs a
	// matching "sprite_ore_minerals_reflection".
	frames.emplace_back(std::string(szImage) + "_reflection");
	return frames;
}

// An alarm light rests on the still image before it (the same handle) for
// five frames, then flashes through the other frames.
std::vector<AnimationFrame> AlarmLightFrames(uint32_t restingImage, int restingNumber, std::initializer_list<int> flash)
{
	// The fixed text is 18 characters, which leaves ample room for any int and the terminator.
	char name[64];
	std::snprintf(name, sizeof(name), "sprite_alarmlight_%02d", restingNumber);
	// These frames carry both a name and the handle the caller already has. The number and the
	// handle arrive separately and nothing here compares them, so the caller must pass a pair that
	// belongs together, such as 1 with the handle of "sprite_alarmlight_01".
	std::vector<AnimationFrame> frames(5, AnimationFrame(name, restingImage));
	// The flash frames are given by name alone. A flash of four numbers makes nine frames in all,
	// after the five resting ones.
	for (int number : flash)
	{
		std::snprintf(name, sizeof(name), "sprite_alarmlight_%02d", number);
		frames.emplace_back(name);
	}
	return frames;
}

// A silo of one resource; every silo shares the one empty image.
void LoadSilo(StoreGraphics& store, uint32_t emptyImage, const char* szResource, CGameResourceLoader& loader)
{
	// The resource name goes into the file name unchanged: "dirt" leads to
	// "sprite_alienstore_dirt_25", then "_50" and "_75".
	const std::string stem = std::string("sprite_alienstore_") + szResource;
	// The caller loads this image once and passes the handle in, so it must be valid before the
	// first silo is filled.
	store.m_uiEmpty = emptyImage;
	store.m_uiQuarter = loader.Image(stem + "_25");
	store.m_uiHalf = loader.Image(stem + "_50");
	store.m_uiThreeQuarters = loader.Image(stem + "_75");
	// The full state is the one level held as an animation handle, while the other four fields
	// hold image handles. Its frames are numbers 1 and 2 on a stem such as
	// "sprite_alienstore_dirt_100_".
	store.m_uiFullAnim = loader.Animation(8, true, NumberedFrames(stem + "_100_", {1, 2}));
}
}

// Everything that stands on a block, in the order of the block objects'
// drawing table.
void LoadWorldObjects(GameResources& r, CGameResourceLoader& loader)
{
	// In this function, a field with Anim in its name takes the result of Animation and the others
	// take the result of Image. Keep to that when adding a field, since both kinds of handle are
	// plain numbers that the compiler can't tell apart.
	r.m_uiSpriteGrass1 = loader.Image("sprite_grass1");
	r.m_uiSpriteGrass2 = loader.Image("sprite_grass2");
	r.m_uiSpriteGrass3 = loader.Image("sprite_grass3");
	r.m_uiSpriteRockLarge1 = loader.Image("sprite_rock_large1");
	r.m_uiSpriteRockLarge2 = loader.Image("sprite_rock_large2");
	r.m_uiSpriteRockLarge3 = loader.Image("sprite_rock_large3");
	r.m_uiSpriteBoulder1 = loader.Image("sprite_boulder1");
	r.m_uiSpriteBoulder2 = loader.Image("sprite_boulder2");
	r.m_uiSpriteBoulder3 = loader.Image("sprite_boulder3");
	// One rubble image is loaded beside the three boulders, whereas cacti and crates below have a
	// destroyed image for each number.
	r.m_uiSpriteBoulderRubble = loader.Image("sprite_boulder_rubble");
	r.m_uiSpriteRockSmall1 = loader.Image("sprite_rock_small1");
	r.m_uiSpriteRockSmall2 = loader.Image("sprite_rock_small2");
	r.m_uiSpriteRockSmall3 = loader.Image("sprite_rock_small3");
	r.m_uiSpriteRockSmall4 = loader.Image("sprite_rock_small4");
	r.m_uiSpriteRockSmall5 = loader.Image("sprite_rock_small5");
	r.m_uiSpriteRockSmall6 = loader.Image("sprite_rock_small6");
	r.m_uiSpriteTree1 = loader.Image("sprite_tree1");
	r.m_uiSpriteTree2 = loader.Image("sprite_tree2");
	r.m_uiSpriteTree3 = loader.Image("sprite_tree3");
	r.m_uiSpriteTreestump1 = loader.Image("sprite_treestump1");
	r.m_uiSpriteTreestump2 = loader.Image("sprite_treestump2");
	r.m_uiSpriteTreestump3 = loader.Image("sprite_treestump3");
	// The snow set is smaller than the plain one: it has three small rocks instead of six, and no
	// boulders.
	r.m_uiSpriteRocksnowLarge1 = loader.Image("sprite_rocksnow_large1");
	r.m_uiSpriteRocksnowLarge2 = loader.Image("sprite_rocksnow_large2");
	r.m_uiSpriteRocksnowLarge3 = loader.Image("sprite_rocksnow_large3");
	r.m_uiSpriteRocksnowSmall1 = loader.Image("sprite_rocksnow_small1");
	r.m_uiSpriteRocksnowSmall2 = loader.Image("sprite_rocksnow_small2");
	r.m_uiSpriteRocksnowSmall3 = loader.Image("sprite_rocksnow_small3");
	r.m_uiSpriteTreesnow1 = loader.Image("sprite_treesnow1");
	r.m_uiSpriteTreesnow2 = loader.Image("sprite_treesnow2");
	r.m_uiSpriteTreesnow3 = loader.Image("sprite_treesnow3");
	r.m_uiSpriteTreestumpsnow1 = loader.Image("sprite_treestumpsnow1");
	r.m_uiSpriteTreestumpsnow2 = loader.Image("sprite_treestumpsnow2");
	r.m_uiSpriteTreestumpsnow3 = loader.Image("sprite_treestumpsnow3");
	r.m_uiSpriteCactus1 = loader.Image("sprite_cactus1");
	r.m_uiSpriteCactus2 = loader.Image("sprite_cactus2");
	r.m_uiSpriteCactus3 = loader.Image("sprite_cactus3");
	// Here the number follows "destroyed", but in the crate names it comes before it, so the two
	// patterns can't be swapped.
	r.m_uiSpriteCactusDestroyed1 = loader.Image("sprite_cactus_destroyed1");
	r.m_uiSpriteCactusDestroyed2 = loader.Image("sprite_cactus_destroyed2");
	r.m_uiSpriteCactusDestroyed3 = loader.Image("sprite_cactus_destroyed3");
	r.m_uiSpriteCaverocks1 = loader.Image("sprite_caverocks1");
	r.m_uiSpriteCaverocks2 = loader.Image("sprite_caverocks2");
	r.m_uiSpriteCaverocks3 = loader.Image("sprite_caverocks3");
	r.m_uiSpriteSkull1 = loader.Image("sprite_skull1");
	r.m_uiSpriteRailing1 = loader.Image("sprite_railing1");
	r.m_uiSpriteRailing2 = loader.Image("sprite_railing2");
	r.m_uiSpriteRailingfence1 = loader.Image("sprite_railingfence1");
	r.m_uiSpriteRailingfence2 = loader.Image("sprite_railingfence2");
	r.m_uiSpriteCrate1 = loader.Image("sprite_crate1");
	r.m_uiSpriteCrate2 = loader.Image("sprite_crate2");
	r.m_uiSpriteCrate3 = loader.Image("sprite_crate3");
	r.m_uiSpriteCrate4 = loader.Image("sprite_crate4");
	// Each destroyed crate keeps the number of its whole crate.
	r.m_uiSpriteCrate1Destroyed = loader.Image("sprite_crate1_destroyed");
	r.m_uiSpriteCrate2Destroyed = loader.Image("sprite_crate2_destroyed");
	r.m_uiSpriteCrate3Destroyed = loader.Image("sprite_crate3_destroyed");
	r.m_uiSpriteCrate4Destroyed = loader.Image("sprite_crate4_destroyed");
	// The friendly pad runs through eight different frames, while the other pad has three pictures
	// in a list of four.
	r.m_uiSpriteSpawnpadFriendlyAnim = loader.Animation(8, true, NumberedFrames("sprite_spawnpad_friendly_", {1, 2, 3, 4, 5, 6, 7, 8}));
	// The list goes up to 3 and back through 2, so the movement reverses without a fourth picture
	// and 2 leads back to 1 if the list is repeated.
	r.m_uiSpriteSpawnpadAnim = loader.Animation(8, true, NumberedFrames("sprite_spawnpad_", {1, 2, 3, 2}));
	r.m_uiSpriteSpawnpadDisabled = loader.Image("sprite_spawnpad_disabled");
	// The stem has no underscore at its end, unlike the spawn pads above. The 1 after
	// "controlbank" is part of the stem, and the frame numbers come after "left".
	r.m_uiSpriteControlbank1LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank1_left", {1, 2, 3}));
	r.m_uiSpriteControlbank2LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank2_left", {1, 2, 3}));
	r.m_uiSpriteControlbank3LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank3_left", {1, 2, 3}));
	r.m_uiSpriteControlbank1RightAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank1_right", {1, 2, 3}));
	r.m_uiSpriteControlbank2RightAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank2_right", {1, 2, 3}));
	r.m_uiSpriteControlbank3RightAnim = loader.Animation(8, true, NumberedFrames("sprite_controlbank3_right", {1, 2, 3}));
	// The small consoles exist in two kinds for each side, against three kinds of control bank.
	r.m_uiSpriteSmallconsole1LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_smallconsole1_left", {1, 2, 3}));
	r.m_uiSpriteSmallconsole2LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_smallconsole2_left", {1, 2, 3}));
	r.m_uiSpriteSmallconsole1RightAnim = loader.Animation(8, true, NumberedFrames("sprite_smallconsole1_right", {1, 2, 3}));
	r.m_uiSpriteSmallconsole2RightAnim = loader.Animation(8, true, NumberedFrames("sprite_smallconsole2_right", {1, 2, 3}));
	// The last digit here picks one of three separate still images and is not a frame number,
	// although the names look like those of the animated banks.
	r.m_uiSpriteControlbankdestroyedLeft1 = loader.Image("sprite_controlbankdestroyed_left1");
	r.m_uiSpriteControlbankdestroyedLeft2 = loader.Image("sprite_controlbankdestroyed_left2");
	r.m_uiSpriteControlbankdestroyedLeft3 = loader.Image("sprite_controlbankdestroyed_left3");
	r.m_uiSpriteControlbankdestroyedRight1 = loader.Image("sprite_controlbankdestroyed_right1");
	r.m_uiSpriteControlbankdestroyedRight2 = loader.Image("sprite_controlbankdestroyed_right2");
	r.m_uiSpriteControlbankdestroyedRight3 = loader.Image("sprite_controlbankdestroyed_right3");
	// The double banks have three animations but a single destroyed image, and no left or right
	// versions.
	r.m_uiSpriteControldoublebankDestroyed = loader.Image("sprite_controldoublebank_destroyed");
	r.m_uiSpriteControldoublebank1Anim = loader.Animation(8, true, NumberedFrames("sprite_controldoublebank1_", {1, 2, 3}));
	r.m_uiSpriteControldoublebank2Anim = loader.Animation(8, true, NumberedFrames("sprite_controldoublebank2_", {1, 2, 3}));
	r.m_uiSpriteControldoublebank3Anim = loader.Animation(8, true, NumberedFrames("sprite_controldoublebank3_", {1, 2, 3}));
	// This stem too ends without an underscore, while the loot stem on the next line has one; each
	// must stay as the files are named.
	r.m_uiSpriteLiftpadAnim = loader.Animation(8, true, NumberedFrames("sprite_liftpad", {1, 2, 3}));
	r.m_uiSpriteLootAnim = loader.Animation(8, true, NumberedFrames("sprite_loot_", {1, 2}));
	r.m_uiSpriteJunglePlant1 = loader.Image("sprite_jungle_plant1");
	r.m_uiSpriteJunglePlant2 = loader.Image("sprite_jungle_plant2");
	r.m_uiSpriteJunglePlant3 = loader.Image("sprite_jungle_plant3");
	// The destroyed plants follow the crate pattern, with the number before "_destroyed".
	r.m_uiSpriteJunglePlant1Destroyed = loader.Image("sprite_jungle_plant1_destroyed");
	r.m_uiSpriteJunglePlant2Destroyed = loader.Image("sprite_jungle_plant2_destroyed");
	r.m_uiSpriteJunglePlant3Destroyed = loader.Image("sprite_jungle_plant3_destroyed");
	r.m_uiSpriteJungleTree1 = loader.Image("sprite_jungle_tree1");
	r.m_uiSpriteJungleTree2 = loader.Image("sprite_jungle_tree2");
	r.m_uiSpriteJungleTree3 = loader.Image("sprite_jungle_tree3");
	r.m_uiSpriteJungleTree4 = loader.Image("sprite_jungle_tree4");
	r.m_uiSpriteJungleTree5 = loader.Image("sprite_jungle_tree5");
	// Each of the five jungle trees has its own destroyed image under its own number, where the
	// earlier trees have separately named stumps.
	r.m_uiSpriteJungleTree1Destroyed = loader.Image("sprite_jungle_tree1_destroyed");
	r.m_uiSpriteJungleTree2Destroyed = loader.Image("sprite_jungle_tree2_destroyed");
	r.m_uiSpriteJungleTree3Destroyed = loader.Image("sprite_jungle_tree3_destroyed");
	r.m_uiSpriteJungleTree4Destroyed = loader.Image("sprite_jungle_tree4_destroyed");
	r.m_uiSpriteJungleTree5Destroyed = loader.Image("sprite_jungle_tree5_destroyed");
	r.m_uiSpriteJungleRock1 = loader.Image("sprite_jungle_rock1");
	r.m_uiSpriteJungleRock2 = loader.Image("sprite_jungle_rock2");
	r.m_uiSpriteJungleRock3 = loader.Image("sprite_jungle_rock3");
	r.m_uiSpriteJungleBoulder1 = loader.Image("sprite_jungle_boulder1");
	r.m_uiSpriteJungleBoulder2 = loader.Image("sprite_jungle_boulder2");
	r.m_uiSpriteJungleBoulder3 = loader.Image("sprite_jungle_boulder3");
	// As with the plain boulders, one rubble image is loaded for three jungle boulders.
	r.m_uiSpriteJungleBoulderRubble = loader.Image("sprite_jungle_boulder_rubble");
	r.m_uiSpriteJungleFloor1 = loader.Image("sprite_jungle_floor1");
	r.m_uiSpriteJungleFloor2 = loader.Image("sprite_jungle_floor2");
	r.m_uiSpriteJungleFloor3 = loader.Image("sprite_jungle_floor3");
	r.m_uiSpriteJungleFloor4 = loader.Image("sprite_jungle_floor4");
	r.m_uiSpriteJungleFloor5 = loader.Image("sprite_jungle_floor5");
	// Five entries from four pictures: after 4 the list returns to 2 and leaves out 3. The
	// proximity version below has no such return step.
	r.m_uiSpriteExplosiveAlienAnim = loader.Animation(8, true, NumberedFrames("sprite_explosive_alien_", {1, 2, 3, 4, 2}));
	r.m_uiSpriteExplosiveAlienproximityAnim = loader.Animation(8, true, NumberedFrames("sprite_explosive_alienproximity_", {1, 2, 3, 4}));
	// The human light is a still image but the alien light is an animation, so the two handles
	// can't be used in the same way. Both have a still image for the destroyed state.
	r.m_uiSpriteLightHuman = loader.Image("sprite_light_human");
	r.m_uiSpriteLightHumanDestroyed = loader.Image("sprite_light_human_destroyed");
	r.m_uiSpriteLightAlienAnim = loader.Animation(8, true, NumberedFrames("sprite_light_alien_", {1, 2, 3, 4}));
	r.m_uiSpriteLightAlienDestroyed = loader.Image("sprite_light_alien_destroyed");
	// Stone ore stays a single image; the two mineral ores below get the glint list instead.
	r.m_uiSpriteOreStone = loader.Image("sprite_ore_stone");
	r.m_uiSpriteOreMineralsAnim = loader.Animation(8, true, GlintFrames("sprite_ore_minerals"));
	r.m_uiSpriteOreRaremineralsAnim = loader.Animation(8, true, GlintFrames("sprite_ore_rareminerals"));
	// Number 0 is listed twelve times before 1 to 7, so 7 of the 19 entries show something else
	// and the plant rests for most of the list. The first argument is 1 here, where most of the
	// animations in this function pass 8.
	r.m_uiSpriteAlienplantSourceAnim = loader.Animation(1, true, NumberedFrames("sprite_alienplant_source_", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}));
	r.m_uiSpriteAlienplantSourceDestroyed = loader.Image("sprite_alienplant_source_destroyed");
	// The four growth stages are separate still images in separate fields, not frames of one
	// animation.
	r.m_uiSpriteAlienplantStage1 = loader.Image("sprite_alienplant_stage1");
	r.m_uiSpriteAlienplantStage2 = loader.Image("sprite_alienplant_stage2");
	r.m_uiSpriteAlienplantStage3 = loader.Image("sprite_alienplant_stage3");
	r.m_uiSpriteAlienplantStage4 = loader.Image("sprite_alienplant_stage4");
	r.m_uiSpriteHealingtotemAnim = loader.Animation(8, true, NumberedFrames("sprite_healingtotem_", {1, 2, 3}));
	r.m_uiSpriteHealingtotemDestroyed = loader.Image("sprite_healingtotem_destroyed");
	r.m_uiSpriteTransporterpadAnim = loader.Animation(8, true, NumberedFrames("sprite_transporterpad_", {1, 2, 3, 4}));
	// This pad has five frames, while the transporter pad and the sensor platform have four.
	r.m_uiSpriteMutationpadAnim = loader.Animation(8, true, NumberedFrames("sprite_mutationpad_", {1, 2, 3, 4, 5}));
	r.m_uiSpriteSensorplatformAnim = loader.Animation(8, true, NumberedFrames("sprite_sensorplatform_", {1, 2, 3, 4}));
	r.m_uiSpriteSensorplatformDestroyed = loader.Image("sprite_sensorplatform_destroyed");
	// Loaded once outside the store records: LoadSilo sets no destroyed image, so this one is not
	// tied to a resource.
	r.m_uiSpriteAlienstoreDestroyed = loader.Image("sprite_alienstore_destroyed");
	// Must come before the LoadSilo calls, which copy this handle into all seven stores.
	const uint32_t emptySilo = loader.Image("sprite_alienstore_empty");
	LoadSilo(r.m_storeBiomass, emptySilo, "biomass", loader);
	LoadSilo(r.m_storeDirt, emptySilo, "dirt", loader);
	LoadSilo(r.m_storeSand, emptySilo, "sand", loader);
	LoadSilo(r.m_storeStone, emptySilo, "stone", loader);
	LoadSilo(r.m_storeSnow, emptySilo, "snow", loader);
	LoadSilo(r.m_storeMinerals, emptySilo, "minerals", loader);
	// The name is written as one word, "rareminerals", giving "sprite_alienstore_rareminerals_25";
	// the record's own spelling plays no part in it.
	LoadSilo(r.m_storeRareMinerals, emptySilo, "rareminerals", loader);
	// Sixteen still images, each with its own field. Their numbers are not padded, so the first is
	// "timeorb_1" and not "timeorb_01".
	r.m_uiSpriteAlienTimeorb1 = loader.Image("sprite_alien_timeorb_1");
	r.m_uiSpriteAlienTimeorb2 = loader.Image("sprite_alien_timeorb_2");
	r.m_uiSpriteAlienTimeorb3 = loader.Image("sprite_alien_timeorb_3");
	r.m_uiSpriteAlienTimeorb4 = loader.Image("sprite_alien_timeorb_4");
	r.m_uiSpriteAlienTimeorb5 = loader.Image("sprite_alien_timeorb_5");
	r.m_uiSpriteAlienTimeorb6 = loader.Image("sprite_alien_timeorb_6");
	r.m_uiSpriteAlienTimeorb7 = loader.Image("sprite_alien_timeorb_7");
	r.m_uiSpriteAlienTimeorb8 = loader.Image("sprite_alien_timeorb_8");
	r.m_uiSpriteAlienTimeorb9 = loader.Image("sprite_alien_timeorb_9");
	r.m_uiSpriteAlienTimeorb10 = loader.Image("sprite_alien_timeorb_10");
	r.m_uiSpriteAlienTimeorb11 = loader.Image("sprite_alien_timeorb_11");
	r.m_uiSpriteAlienTimeorb12 = loader.Image("sprite_alien_timeorb_12");
	r.m_uiSpriteAlienTimeorb13 = loader.Image("sprite_alien_timeorb_13");
	r.m_uiSpriteAlienTimeorb14 = loader.Image("sprite_alien_timeorb_14");
	r.m_uiSpriteAlienTimeorb15 = loader.Image("sprite_alien_timeorb_15");
	r.m_uiSpriteAlienTimeorb16 = loader.Image("sprite_alien_timeorb_16");
	r.m_uiSpriteAlienTimeorbDestroyed = loader.Image("sprite_alien_timeorb_destroyed");
	// These names need two digits, so PaddedFrames is used. One run of sixteen files is split in
	// two: this animation takes 01 to 08 and the next takes 09 to 16.
	r.m_uiSpriteSensorPadAnim = loader.Animation(1, true, PaddedFrames("sprite_sensor_pad_", {1, 2, 3, 4, 5, 6, 7, 8}));
	r.m_uiSpriteSensorPadAnim2 = loader.Animation(1, true, PaddedFrames("sprite_sensor_pad_", {9, 10, 11, 12, 13, 14, 15, 16}));
	// Number 3 is held for five entries, then the list dips to 1 and comes back to 2, nine entries
	// in all.
	r.m_uiSpriteSensorPadAlarmAnim = loader.Animation(1, true, PaddedFrames("sprite_sensor_pad_alarm_", {3, 3, 3, 3, 3, 2, 1, 1, 2}));
	// The mirror of the list above: each number is 7 minus its partner, so 3, 2, 1 become 4, 5, 6.
	// Change both lists together to keep the pads in step.
	r.m_uiSpriteSensorPadAlarmAnim2 = loader.Animation(1, true, PaddedFrames("sprite_sensor_pad_alarm_", {4, 4, 4, 4, 4, 5, 6, 6, 5}));
	r.m_uiSpriteSensorPadDisabled1 = loader.Image("sprite_sensor_pad_disabled1");
	r.m_uiSpriteSensorPadDisabled2 = loader.Image("sprite_sensor_pad_disabled2");
	// Must be set before the next line, which reads the field back as the resting image. Swapping
	// the two would pass on whatever the field held before.
	r.m_uiSpriteAlarmlight01 = loader.Image("sprite_alarmlight_01");
	// The 1 has to match the image loaded above. The full list is 1 five times, then 2, 3, 3, 2.
	r.m_uiSpriteAlarmlightAnim = loader.Animation(1, true, AlarmLightFrames(r.m_uiSpriteAlarmlight01, 1, {2, 3, 3, 2}));
	r.m_uiSpriteAlarmlight06 = loader.Image("sprite_alarmlight_06");
	// Mirrors the first light by the same rule of 7 minus the number: it rests on 6 and flashes 5,
	// 4, 4, 5. It depends on the handle stored just above.
	r.m_uiSpriteAlarmlightAnim2 = loader.Animation(1, true, AlarmLightFrames(r.m_uiSpriteAlarmlight06, 6, {5, 4, 4, 5}));
	r.m_uiSpriteExplosivebarrel1 = loader.Image("sprite_explosivebarrel1");
	// Each barrel has its own destroyed image, kept next to the whole one.
	r.m_uiSpriteExplosivebarrel1Destroyed = loader.Image("sprite_explosivebarrel1_destroyed");
	r.m_uiSpriteExplosivebarrel2 = loader.Image("sprite_explosivebarrel2");
	r.m_uiSpriteExplosivebarrel2Destroyed = loader.Image("sprite_explosivebarrel2_destroyed");
	r.m_uiSpriteBasecolumn1 = loader.Image("sprite_basecolumn1");
	// Only columns 1 and 2 have a version with a light; 3 and 4 have the plain image alone.
	r.m_uiSpriteBasecolumnlight1 = loader.Image("sprite_basecolumnlight1");
	r.m_uiSpriteBasecolumn2 = loader.Image("sprite_basecolumn2");
	r.m_uiSpriteBasecolumnlight2 = loader.Image("sprite_basecolumnlight2");
	r.m_uiSpriteBasecolumn3 = loader.Image("sprite_basecolumn3");
	r.m_uiSpriteBasecolumn4 = loader.Image("sprite_basecolumn4");
	// There is a destroyed image for each of the four column numbers and no separate one for the
	// lit versions.
	r.m_uiSpriteBasecolumn1Destroyed = loader.Image("sprite_basecolumn1_destroyed");
	r.m_uiSpriteBasecolumn2Destroyed = loader.Image("sprite_basecolumn2_destroyed");
	r.m_uiSpriteBasecolumn3Destroyed = loader.Image("sprite_basecolumn3_destroyed");
	r.m_uiSpriteBasecolumn4Destroyed = loader.Image("sprite_basecolumn4_destroyed");
	r.m_uiSpriteFloorwarningoverlay1 = loader.Image("sprite_floorwarningoverlay1");
	r.m_uiSpriteFloorwarningoverlay2 = loader.Image("sprite_floorwarningoverlay2");
	r.m_uiSpriteFloorwarningoverlay3 = loader.Image("sprite_floorwarningoverlay3");
	r.m_uiSpriteFloorwarningoverlay4 = loader.Image("sprite_floorwarningoverlay4");
	r.m_uiSpriteFloorwarningoverlay5 = loader.Image("sprite_floorwarningoverlay5");
	r.m_uiSpriteFloorwarningoverlay6 = loader.Image("sprite_floorwarningoverlay6");
	// The vats use the same up and back list as the plain spawn pad, with 2 standing for both the
	// rising and the falling step.
	r.m_uiSpriteHumanvats1Anim = loader.Animation(8, true, NumberedFrames("sprite_humanvats1_", {1, 2, 3, 2}));
	r.m_uiSpriteHumanvats2Anim = loader.Animation(8, true, NumberedFrames("sprite_humanvats2_", {1, 2, 3, 2}));
	r.m_uiSpriteHumanvats3Anim = loader.Animation(8, true, NumberedFrames("sprite_humanvats3_", {1, 2, 3, 2}));
	r.m_uiSpriteHumanvats4Anim = loader.Animation(8, true, NumberedFrames("sprite_humanvats4_", {1, 2, 3, 2}));
	// The empty and the destroyed vat are single images without a number, beside four numbered
	// animations.
	r.m_uiSpriteHumanvatempty = loader.Image("sprite_humanvatempty");
	r.m_uiSpriteHumanvatsDestroyed = loader.Image("sprite_humanvats_destroyed");
	// The human banks come in four kinds for each side, and again the frame number follows "left"
	// or "right" directly.
	r.m_uiSpriteHumancontrolbank1LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank1_left", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank2LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank2_left", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank3LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank3_left", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank4LeftAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank4_left", {1, 2, 3}));
	// Destroyed images are loaded for banks 1 and 2 only, on this side and on the right; banks 3
	// and 4 have just their animations.
	r.m_uiSpriteHumancontrolbank1LeftDestroyed = loader.Image("sprite_humancontrolbank1_left_destroyed");
	r.m_uiSpriteHumancontrolbank2LeftDestroyed = loader.Image("sprite_humancontrolbank2_left_destroyed");
	r.m_uiSpriteHumancontrolbank1RightAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank1_right", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank2RightAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank2_right", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank3RightAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank3_right", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank4RightAnim = loader.Animation(8, true, NumberedFrames("sprite_humancontrolbank4_right", {1, 2, 3}));
	r.m_uiSpriteHumancontrolbank1RightDestroyed = loader.Image("sprite_humancontrolbank1_right_destroyed");
	r.m_uiSpriteHumancontrolbank2RightDestroyed = loader.Image("sprite_humancontrolbank2_right_destroyed");
	// Whole banners vary by colour and side, four images in all, while the destroyed one is
	// shared.
	r.m_uiSpriteHumanbannerRedLeft = loader.Image("sprite_humanbanner_red_left");
	r.m_uiSpriteHumanbannerRedRight = loader.Image("sprite_humanbanner_red_right");
	r.m_uiSpriteHumanbannerBlueLeft = loader.Image("sprite_humanbanner_blue_left");
	r.m_uiSpriteHumanbannerBlueRight = loader.Image("sprite_humanbanner_blue_right");
	r.m_uiSpriteHumanbannerDestroyed = loader.Image("sprite_humanbanner_destroyed");
}
