/*
 * Declares the steps that the GameResources constructor calls one after another, each given the
 * catalogue under construction and the same loader. Sharing that loader means one observer hears
 * the loads of all steps, in call order.
 */
#pragma once

// The catalogue's loading steps, one for each group of files, in the order
// the constructor runs them. Internal to the catalogue.

class CGameResourceLoader;
// Declared only by name, since the steps take references; a file that defines a step needs the
// full types.
struct GameResources;

// The steps return nothing, so the constructor does not branch on a failed load.
void LoadFonts(GameResources& resources, CGameResourceLoader& loader);
void LoadSounds(GameResources& resources, CGameResourceLoader& loader);
void LoadMusic(GameResources& resources, CGameResourceLoader& loader);
void LoadProjectiles(GameResources& resources, CGameResourceLoader& loader);
void LoadWeapons(GameResources& resources, CGameResourceLoader& loader);
void LoadEntityGraphics(GameResources& resources, CGameResourceLoader& loader);
void LoadTileOverlays(GameResources& resources, CGameResourceLoader& loader);
void LoadBlockTiles(GameResources& resources, CGameResourceLoader& loader);
void LoadSelectionBoxes(GameResources& resources, CGameResourceLoader& loader);
void LoadWorldObjects(GameResources& resources, CGameResourceLoader& loader);
void LoadEffects(GameResources& resources, CGameResourceLoader& loader);
void LoadMapView(GameResources& resources, CGameResourceLoader& loader);
void LoadHud(GameResources& resources, CGameResourceLoader& loader);
void LoadDialogs(GameResources& resources, CGameResourceLoader& loader);
void LoadFrontEnd(GameResources& resources, CGameResourceLoader& loader);
