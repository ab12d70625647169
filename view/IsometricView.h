#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "units/BoundsChecking.h"
#include "units/manager/EntityManager.h"
#include "units/projectiles/ProjectileManager.h"
#include "units/stats/WeaponTypes.h"
#include "view/GameScreen.h"
#include "view/GameStateCallback.h"
#include "view/SelectedGroupCollection.h"
#include "view/ViewLayout.h"
#include "view/WorldSize.h"
#include "view/drawing/TileLook.h"
#include "view/drawing/WorldCanvas.h"
#include "view/effects/EventLog.h"
#include "view/effects/Particles.h"
#include "view/jobs/JobProgress.h"
#include "view/panels/InfoPanelLine.h"
#include "view/panels/MapViewLayout.h"
#include "view/panels/PanelPainter.h"
#include "view/panels/UnitPanelLayout.h"
#include "world/SFXInterface.h"
#include "world/SerialisationObserver.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/OptionsFile.h"
#include "world/rules/SavedWorld.h"
#include "world/rules/Team.h"

class CKelvraEngine;
class CWorldBlock;
struct GameResources;

// A cell of the staggered grid found from a screen pixel, with the pixel's
// offset from the cell's reference point (the centre of its diamond).
struct TilePick
{
	uint32_t uiColumn = 0;
	uint32_t uiRow = 0;
	int32_t iOffsetX = 0;
	int32_t iOffsetY = 0;
};

// One cursor cell of the hover column: whether it is the top one, and where.
struct CursorCell
{
	bool bFirst = false;
	EntityPos cell;
};

// The game screen: the screen in which one game is played. It owns the
// running game's world, rules object, teams, units, projectiles, particles,
// event log and selection, runs the generate, load and save jobs on worker
// threads, runs one tick of play and draws one frame, and serves the rules,
// the world and the units with sounds, explosions, effects and event lines.
//
// A game screen plays one game only and is never reused. Everything but the
// job threads runs on the main thread: the services of ISFXInterface refuse
// (with an Error entry) what a worker thread asks of them, except the line of
// sight, which only reads the map, and the controlled-shutdown request, which
// only raises a flag. The job threads are joined when the main thread sees a
// job finished, and by the destructor.
//
// The engine and the resource catalogue belong to the game object and
// outlive the screen. Without an engine, or with an engine that has no
// display, the screen runs its logic and draws nothing, which is how the
// tests drive it.
class CIsometricView : public IGameScreen,
                       public ISerialisationObserver,
                       public ISFXInterface,
                       public IBoundsChecking
{
public:
	CIsometricView(IGameStateCallback* pGameStateCallback, GameResources* pGameResources);
	~CIsometricView() override;
	CIsometricView(const CIsometricView&) = delete;
	CIsometricView& operator=(const CIsometricView&) = delete;

	// ---- engine callbacks --------------------------------------------------
	// Stores the engine and the display size, computes the layout and picks
	// the first day track. Also records the calling thread as the main thread.
	void Initialise(CKelvraEngine* pEngine, uint32_t width, uint32_t height) override;
	void Update() override;
	void Render(CKelvraEngine* pEngine) override;
	void KeyDown(int keyCode, bool held) override;
	void KeyUp(int keyCode) override;
	void MouseMove(int x, int y, int z, bool inDisplay) override;
	void MouseDown(bool left, bool right) override;
	void MouseUp(bool left, bool right) override;
	// Asks for the emergency save, which starts at the next tick.
	void OnFatalError() override;
	void Close() override {}
	void OnMusicFinished() override;
	void OnMusicFadedOut() override { OnMusicFinished(); }

	// ---- world jobs ----------------------------------------------------------
	// Generates a new world of the size (0 to 2) or loads the slot's saved
	// world. Refused while a job runs or once a world has been set up: a game
	// screen plays one game.
	void BeginWorldJob(bool bNewWorld, uint32_t worldSlot, bool bDebugSeed, uint32_t worldSize) override;
	// Starts the save; refused while no world is ready or a save runs. A
	// save that could not be written brings the game back paused, with a
	// line in the event log, and may be started again; an emergency save (a
	// controlled shutdown, a fatal error) ends the game either way.
	void BeginSaveWorld() override;
	// The progress of the running load or save, 0 to 100. The sequences
	// themselves report to the screen's job state (see CJobProgress).
	void SetSerialisationProgress(uint32_t percentage) override { m_JobProgress.SetSerialisationProgress(percentage); }

	// The world map's ready flag, read under its lock.
	bool IsWorldReady() const override;
	// The rules object's check; false while no world is set up (a job's
	// thread may be filling the rules object then).
	bool CheckPlayerPowerCoreDestroyed() override;
	// A generated or loaded world has been set up by the tick.
	bool IsWorldSetUp() const { return m_bNewWorldHandled || m_bLoadHandled; }
	bool IsSaving() const { return m_bSaving; }
	bool IsLoading() const { return m_bLoading; }
	// A job thread that has not been joined yet.
	bool HasJobThread() const { return m_JobThread.joinable(); }
	bool IsJobBusy() const { return m_JobProgress.IsBusy(); }
	uint32_t GetJobProgress() const { return m_JobProgress.GetProgress(); }
	// A controlled shutdown or a fatal error asked for a save that the next
	// tick starts.
	bool IsShutdownRequested() const { return m_bShutdownRequested.load(); }
	uint32_t GetWorldSlot() const { return m_uiWorldSlot; }

	// ---- ISFXInterface -----------------------------------------------------
	void PlaySoundEffect(EGameSound sound, const EntityPos& pos) override;
	void CreateExplosion(const EntityPos& pos, uint32_t power) override;
	void PlayBlockRemoveEffectAt(const EntityPos& pos) override;
	void PlayBlockDestroyedEffectAt(const EntityPos& pos) override;
	uint32_t PlayEffectAnimation(uint32_t kind, IKelvraAnimationObserver* pObserver) override;
	bool HasLineOfSight(const EntityPos& from, const EntityPos& to, bool bUnitsBlock, int iFromAimX, int iFromAimY,
	                    int iToAimX, int iToAimY, bool bSeeThroughBlocksBlock, bool bObjectsBlock) override;
	void AddEventMessage(const std::string& text, uint32_t kind) override;
	void AddEventMessageAt(const std::string& text, const EntityPos& source, uint32_t kind) override;
	void OnPowercoreUnderAttack(const EntityPos& pos) override;
	void FlashMinedBlock(const EntityPos& pos) override;
	void CentreOnPlayerPowerCore() override;
	void OnDayNightChanged(bool bDay) override;
	void FlashBlock(const EntityPos& pos) override;
	void CreateParticle(const EntityPos& cell, double dOffsetX, double dOffsetY, double dOffsetZ, double dVelocityX,
	                    double dVelocityY, double dVelocityZ, uint32_t red, uint32_t green, uint32_t blue) override;
	void CreateDebrisParticles(const EntityPos& pos) override;
	void CreateResourceParticles(const EntityPos& pos) override;
	void CreateYieldParticles(const EntityPos& pos, const ResourceAmounts& counts) override;
	void CreateHitParticles(const EntityPos& pos) override;
	void RevealWholeMap() override;
	// Logs the request and raises a flag; the next tick starts the save, so
	// that no save begins while units are being changed.
	void OnErrorAttemptControlledShutdown() override;
	bool IsPositionOnScreen(const EntityPos& pos) override;

	// ---- effects that are not services ---------------------------------------
	// Plays the sample panned by the position's column against the view.
	void PlaySampleAtPosition(uint32_t sampleHandle, const EntityPos& pos);
	// What an explosion does to one cell it reaches.
	void ApplyExplosionAtPosition(const EntityPos& pos, uint32_t damage, bool bIsEdge, bool bIsCentre);
	// Ages the mining flashes; a flash ends after two unpaused ticks. (Like
	// the tick's steps below, virtual so that a test can watch the order.)
	virtual void UpdateMiningFlashes();
	// Drops the block flashes older than kBlockFlashSeconds.
	virtual void ExpireBlockFlashes();
	static constexpr double kBlockFlashSeconds = 0.5;
	// The clock the block flashes are timed with, in seconds.
	static double GetFlashClockSeconds();

	// ---- screen to grid --------------------------------------------------------
	// Region 0 inside the tile's diamond, 1 to 4 the corners up-left,
	// up-right, down-left and down-right; for pixels inside the 64 x 32 tile.
	uint32_t GetMouseMapRegion(uint32_t pixelX, uint32_t pixelY) override;
	TilePick ScreenToTilePosition(uint32_t pixelX, uint32_t pixelY) const;

	// ---- camera and pause ------------------------------------------------------
	void CentreViewOnPosition(const EntityPos& pos);
	void CentreViewOnSelection();
	// One step of the pan towards the pan target.
	void UpdateCameraPan();
	void ScrollViewDown();
	void ScrollViewRight();
	void SetGamePaused(bool bPaused);
	bool IsPanning() const { return IsValidEntityPos(m_PanTarget); }

	// ---- mouse input and picking ----------------------------------------------
	// The cell whose view-layer diamond lies under a pointer position, the
	// camera's pixel shift counted once; false when that cell would lie left
	// of or above the world's first cell. The cell may still lie past the
	// world's last column or row.
	bool PickCellAtPointer(uint32_t pointerX, uint32_t pointerY, uint32_t& column, uint32_t& row) const;
	// The same for a pixel of the world's own plane (a cell's reference point
	// at 64 x column, plus 32 on odd rows, and 16 x row), negative values
	// included.
	bool PickCellAtWorldPixel(int64_t worldX, int64_t worldY, uint32_t& column, uint32_t& row) const;
	void UpdateHoverBlock();
	void UpdateDragOrderPreview();
	// One wheel event changes the view layer by one level at most.
	void MouseWheelLayer(int z);
	void ViewLayerUp();
	void ViewLayerDown();
	// Clears the four edge-scroll requests.
	void StopEdgeScrolling();
	// The cursor cell: the hovered column and row at the view layer.
	EntityPos GetCursorCell() const { return EntityPos(m_uiHoverColumn, m_uiHoverRow, m_uiViewLayer); }
	// The cell below the cursor cell; no position on view layer 0.
	EntityPos GetCellBelowCursor() const;
	uint32_t GetHoverColumn() const { return m_uiHoverColumn; }
	uint32_t GetHoverRow() const { return m_uiHoverRow; }
	const CWorldBlock* GetHoveredBlock() const { return m_pHoveredBlock; }
	const std::list<CursorCell>& GetCursorColumn() const { return m_lstCursorColumn; }
	const std::list<EntityPos>& GetCursorOccluders() const { return m_lstCursorOccluders; }
	const std::vector<EntityPos>& GetOrderPreview() const { return m_lstOrderPreview; }
	const std::shared_ptr<EntityPos>& GetOrderAnchor() const { return m_spOrderAnchor; }
	bool IsPreviewMining() const { return m_bPreviewIsMining; }
	uint32_t GetMouseX() const { return m_uiMouseX; }
	uint32_t GetMouseY() const { return m_uiMouseY; }
	bool IsDragging() const { return m_bDragging; }
	bool IsScrollingUp() const { return m_bScrollUp; }
	bool IsScrollingDown() const { return m_bScrollDown; }
	bool IsScrollingLeft() const { return m_bScrollLeft; }
	bool IsScrollingRight() const { return m_bScrollRight; }

	// ---- orders to units --------------------------------------------------------
	// What a left release over the world means: a change of the selection or
	// an order to the selected units.
	void IssueLeftClickCommand();
	// Every selected unit fires at the cell below the cursor cell.
	void IssueForceFire();
	// A move in formation around the target.
	void MoveSelectedUnits(const EntityPos& target);
	// Whether a unit could stand under the position; lowers the position to
	// the block it would stand on.
	bool IsValidMoveTarget(EntityPos& pos) const;
	// The formation's grid steps for the unit at place (from 1) of count
	// selected units.
	static void StepFormationOffset(EntityPos& pos, uint32_t place, uint32_t count);
	void IssueMineCommand();
	void IssueBuildCommand();
	// Shares the order preview out among the units: consecutive slices of
	// ceil(cells / units) cells, the slices taken again from the start when
	// there are more units than slices.
	void DistributeWork(const std::vector<std::shared_ptr<ICharacterEntity>>& units, bool bMining);

	// ---- keyboard commands and HUD buttons ---------------------------------------
	void SelectNextUnit();
	void SelectNextIdleUnit();
	void SelectNextUnitInCombat();
	// A release of either button in the top or bottom HUD strip.
	void HandleHudButtonClick();
	void TurnSelectionTowardsCursor();
	void JumpToNextEventLocation();
	void ToggleMiningMode();
	void ToggleBuildMode();
	bool IsCtrlHeld() const { return m_bCtrlHeld; }
	bool IsAltHeld() const { return m_bAltHeld; }
	bool IsShiftHeld() const { return m_bShiftHeld; }
	bool IsMiningMode() const { return m_bMiningMode; }

	// ---- selection and hot-key groups ----------------------------------------------
	// The selection by the drag box; true when it replaced the selection.
	bool SelectUnitsInDragBox();
	// The cells between two corners, column by column from corner a, all on
	// a's level.
	static std::vector<EntityPos> GetTilePositionsInBox(const EntityPos& a, const EntityPos& b);
	// Digit keys 1 to 9: Ctrl binds the selection, Alt also centres on it.
	void ProcessGroupSelectionKeys(uint32_t key);
	// Key 0: the selected units leave their hot-key groups.
	void RemoveSelectionFromHotKeyGroups();

	// ---- state read by the panels and the tests ---------------------------------
	CWorldMap& GetWorldMap() { return m_WorldMap; }
	CGameLogic& GetGameLogic() { return m_GameLogic; }
	CEntityManager& GetEntityManager() { return m_EntityManager; }
	CProjectileManager& GetProjectileManager() { return m_ProjectileManager; }
	CTeam& GetPlayerTeam() { return m_PlayerTeam; }
	CTeam& GetHumanTeam() { return m_HumanTeam; }
	CEventLog& GetEventLog() { return m_EventLog; }
	CParticleSystem& GetParticles() { return m_Particles; }
	CSelectedGroupCollection& GetSelection() { return m_SelectedGroup; }
	const ViewLayout& GetLayout() const { return m_Layout; }
	const std::vector<EWeaponType>& GetWeaponOrder() const { return m_vecWeaponOrder; }
	const std::map<EntityPos, uint32_t>& GetMiningFlashes() const { return m_mapMiningFlashes; }
	const std::map<EntityPos, double>& GetBlockFlashTimes() const { return m_mapBlockFlashTimes; }

	uint32_t GetViewColumn() const { return m_uiViewColumn; }
	uint32_t GetViewRow() const { return m_uiViewRow; }
	uint32_t GetViewLayer() const { return m_uiViewLayer; }
	int GetShiftX() const { return m_iShiftX; }
	int GetShiftY() const { return m_iShiftY; }
	const EntityPos& GetPanTarget() const { return m_PanTarget; }
	uint32_t GetVisibleColumns() const { return m_uiVisibleColumns; }
	uint32_t GetVisibleRows() const { return m_uiVisibleRows; }
	int GetScreenShake() const { return m_iScreenShake; }
	bool IsPaused() const { return m_bPaused; }
	bool IsDaytime() const { return m_bDaytime; }
	bool IsMusicPlaying() const { return m_bMusicPlaying; }
	uint32_t GetDayTrack() const { return m_uiDayTrack; }
	uint32_t GetNightTrack() const { return m_uiNightTrack; }
	uint32_t GetTickCycle() const { return m_uiTickCycle; }
	uint32_t GetBusyUnitCount() const { return m_uiBusyUnitCount; }
	bool IsRevealAll() const { return m_bRevealAll; }
	// The lost game's delete was asked for; it waits while another copy of
	// the game holds the slot.
	bool IsSlotDeleted() const { return m_bSlotDeleted; }
	bool IsLostGameDeleteWaiting() const { return m_bLostGameWaiting; }
	uint32_t GetGameOverDelay() const { return m_uiGameOverDelay; }
	const std::string& GetTip() const { return m_strTip; }
	uint32_t GetTipFrames() const { return m_uiTipFrames; }
	bool IsAnyDialogOpen() const { return m_bShowMutationDialog || m_bShowUnitStatistics || m_bShowEquipDialog; }

	// The time budget of the units' thinking: the counter is read at the start
	// of each tick's play work. Null means the performance counter.
	void SetUpdateClock(IEntityUpdateClock* pClock);

	// ---- world drawing: blocks, objects, units, shots ---------------------------------
	// The world is drawn through the engine, or through the canvas given here
	// (tests record the calls, benchmarks count them); null goes back to the
	// engine.
	void SetWorldCanvas(IWorldCanvas* pCanvas) { m_pWorldCanvasOverride = pCanvas; }
	// A block as an isometric tile with its reference point (the top-left
	// corner of its top face) at (x, y). The HUD, the build cards and the
	// mutation dialog pass a bare block type.
	void DrawTile(const TileLook& look, int x, int y);
	// The picture of a graphics value (see view/drawing/GraphicsValues.h) with
	// its top-left corner at (x, y - 40), shaded to the brightness 0 to 255.
	void DrawEntityGraphic(uint32_t graphicsValue, int x, int y, bool bMiningFlash, float opacity,
	                       uint32_t brightness);
	// The image untinted at (x, y - 40), when the handle gives one.
	void DrawSpriteAboveTile(uint32_t handle, int x, int y);
	// 1 - elapsed / flash time while the cell's block flash runs, else 1. An
	// expired entry met here is dropped.
	float GetBlockFlashFactor(const EntityPos& pos);
	// The world sprite of a silo's fill picture, from its base sprite (171,
	// 176, ... 201): how full the player's store of the silo's resource is.
	uint32_t GetSiloSpriteID(uint32_t baseSprite) const;

protected:
	// The canvas drawing goes to now; null when nothing can be drawn.
	IWorldCanvas* GetWorldCanvas();
	// The clock block flashes are read with while drawing.
	virtual double GetDrawClockSeconds() const { return GetFlashClockSeconds(); }

	// One block with the faces it shows, its light, damage and flash.
	void DrawBlock(const CWorldBlock* pBlock, int x, int y, bool bTop, bool bLeft, bool bRight, bool bFirstRow,
	               bool bSeeThrough, bool bHighlight, float flashFactor);
	// False when the blocks of the levels above, up to the view layer, cover
	// the block at pos.
	bool CheckBlockOcclusion(const EntityPos& pos) const;
	// Clears the faces the cut-away view hides and sets the in-front flag
	// when the cell lies in front of the cursor cell; the caller presets the
	// faces to true and the flag to false.
	void GetCutawayBlockFaces(const EntityPos& pos, bool& bInFront, bool& bTop, bool& bLeft, bool& bRight) const;
	// One of the eight neighbours on the cell's level is empty or see-through.
	bool HasTransparentNeighbour(const EntityPos& pos) const;
	void DrawWorldBlock(const EntityPos& pos, const CWorldBlock* pBlock, int x, int y, bool bFirstRow);
	void DrawWorldObject(const EntityPos& pos, const CWorldBlock* pBlock, int x, int y);
	// The cut surface of solid ground at the view layer.
	void DrawLayerHighlight(int x, int y);
	// The back half of the hover box, drawn before what stands on the block.
	void DrawHoverHighlight(const EntityPos& pos, int x, int y);
	// The front half of the hover box or the preview of the order mode.
	void DrawPlacementPreview(const EntityPos& pos, int x, int y, bool bFirst);
	void DrawWeaponSprite(uint32_t weaponType, uint32_t facing, int x, int y, uint32_t brightness);
	// The unit standing on the block at pos, looked up when none is given.
	void DrawEntity(ICharacterEntity* pUnit, const CWorldBlock* pBlock, const EntityPos& pos, int x, int y,
	                uint32_t brightness);
	void DrawEntityStateIcons(int x, int y, bool bCurrent, bool bGroup);
	void DrawEntityStatusBars(int x, int y, ICharacterEntity& unit);
	// The selection's mining and building markers on the cell.
	void DrawTaskMarkers(const EntityPos& pos, int x, int y);
	// The shots and the particles filed under the cell.
	void DrawProjectiles(const EntityPos& pos, int x, int y);
	void DrawParticles(const EntityPos& pos, int x, int y);

private:
	struct WorldWindow;
	// Pass 1: the levels of one column of cells worth drawing, as a bit mask.
	uint64_t FindVisibleLevels(uint32_t column, uint32_t row, uint32_t topLevel) const;
	// Pass 2: one column of cells from the bottom up.
	void DrawWorldColumn(const WorldWindow& window, uint32_t column, uint32_t row, uint64_t visibleLevels);
	// Draws the neighbours that would be painted over a unit stepping between
	// cells before the unit instead.
	void PreDrawAroundMovingUnit(const ICharacterEntity& unit, const EntityPos& pos, int x, int y);
	void PreDrawCell(const EntityPos& pos, int x, int y);
	bool TakePreDrawnCell(const EntityPos& pos);
	void DrawMoveMarkers(const EntityPos& pos, int x, int y);
	// An Error entry for a drawing request that names nothing, once per text.
	void ReportDrawingFault(const std::string& message);

	IWorldCanvas* m_pWorldCanvasOverride = nullptr;
	CEngineWorldCanvas m_EngineWorldCanvas;
	// Cells drawn ahead of a moving unit in the frame being drawn; may hold
	// a cell twice. Kept between frames only for its storage.
	std::vector<EntityPos> m_vecPreDrawnCells;
	std::vector<std::string> m_vecReportedDrawingFaults;

protected:
	// Starts a world job's thread, throwing std::system_error when the system
	// will start none (std::bad_alloc without the memory for it); virtual so
	// that a test can refuse it as the system would.
	virtual std::thread LaunchJobThread(std::function<void()> fnJob);

	// ---- the steps of a tick of play, in the tick's order ------------------------
	// Virtual so that a test can watch the order; each does only its own step.
	virtual void UpdateStatisticsReporter();
	virtual void UpdateResourceCounters();
	virtual void UpdateMusic();
	virtual void ApplyEdgeScrolling();
	virtual void UpdateParticles();
	virtual void UpdateEventLog();
	virtual void RemoveDeadSelectedUnits();
	virtual void UpdateWaterFlow();
	virtual void UpdateRules();
	virtual void UpdateProjectiles();
	virtual void UpdateUnits(const EntityUpdateBudget& budget);

	// ---- the passes of a frame, in the frame's order -------------------------------
	virtual void DrawSavingScreen();
	virtual void DrawLoadingScreen();
	virtual void DrawWorld();
	virtual void DrawMinimap();
	virtual void DrawMapView(int x, int y, uint32_t width, uint32_t height);
	// kind 0 units in combat, 1 sighted enemy control cores, 2 the hit power core.
	// The window is in cells and may reach past the world's first cells.
	virtual void DrawOffscreenAlerts(uint32_t kind, const std::vector<EntityPos>& positions, int64_t firstColumn,
	                                 int64_t firstRow, int64_t lastColumn, int64_t lastRow, uint32_t cellWidth,
	                                 uint32_t cellHeight);
	virtual void DrawHoverInformationPanel();
	virtual void DrawHud();
	virtual void DrawGameOverScreen();
	virtual void DrawMutationDialog();
	virtual void DrawUnitStatisticsDialog();
	virtual void DrawEquipmentDialog();
	virtual void DrawDragSelectionBox();
	virtual void DrawEventLog();

	// ---- input that later work fills in -----------------------------------------------
	// Reached only while a world is set up and no save runs.
	virtual void HandleKeyDown(int keyCode, bool held);
	virtual void HandleMouseMove(int x, int y, int z, bool inDisplay);
	virtual void HandleMouseDown(bool left, bool right);
	virtual void HandleMouseUp(bool left, bool right);

	// ---- HUD ------------------------------------------------------------------------
	void DrawResourceCounter(uint32_t icon, uint32_t amount, uint32_t percent, uint32_t x);
	// The price of one supply offer on the offer row whose top is y.
	void DrawResourceList(uint32_t y, const ResourceAmounts& price);
	void DrawResourceAmount(uint32_t slot, uint32_t icon, uint32_t amount, uint32_t y, bool bAffordable);
	void DrawSupplyShip(IPanelPainter& painter);
	// A left or right release on an offer row; false when the pointer is not
	// on one.
	bool HandleSupplyOfferClick();

	// ---- build cards (hooks the HUD calls) ----------------------------------------------
	// The strip of build cards around the selected build item.
	virtual void DrawHudBuildCards();

	// ---- unit panels (hooks the HUD and the buttons call) --------------------------------
	virtual void DrawHudSingleUnitPanel();
	virtual void DrawHudGroupPanel();
	// Whether the unit may be mutated now; with bShowMessage the player is
	// told why not.
	virtual bool MayMutateUnit(const std::shared_ptr<ICharacterEntity>& spUnit, bool bShowMessage);

	// ---- mutation dialog (hooks the mouse calls) ------------------------------------------
	// Pointer motion while the dialog is open.
	virtual void OnMutationDialogPointer();
	virtual void OnMutationDialogRelease(bool left, bool right);

	// ---- equipment dialog (hooks the mouse calls) -----------------------------------------
	virtual void OnEquipDialogPointer();
	virtual void OnEquipDialogRelease(bool left, bool right);

	// ---- unit statistics dialog (hooks the mouse calls) -----------------------------------
	virtual void OnUnitStatisticsRelease(bool left, bool right);

	// ---- the engine's sound, music and animations ---------------------------------------
	// Virtual so that a test can listen; nothing happens without an engine.
	virtual void PlaySample(uint32_t sampleHandle, float volume, int side);
	virtual void StartMusicTrack(uint32_t musicHandle);
	virtual void FadeOutMusic();
	virtual uint32_t StartAnimation(uint32_t animationHandle, IKelvraAnimationObserver* pObserver);

	// The engine when it can draw (it has a display), else null.
	CKelvraEngine* GetDrawingEngine() const;
	CKelvraEngine* GetEngine() const { return m_pEngine; }
	const GameResources& GetResources() const;
	IGameStateCallback* GetGameStateCallback() const { return m_pGameStateCallback; }

	// ---- job completion, run by the tick ---------------------------------------------------
	// False when the tick must end here (a job runs, the world is not ready,
	// or the game object has replaced this screen, after which no member may
	// be touched).
	bool CompleteWorldJobs();
	// False when the world could not be set up and the screen was handed
	// back to the title screen.
	bool SetUpNewWorld();
	// Shows the tip of the progress screens, picking a new one when it is
	// empty or its frames have run out.
	void AdvanceProgressTip();

	bool IsOnMainThread() const { return std::this_thread::get_id() == m_MainThreadId; }
	// True on the main thread; otherwise an Error entry naming the service.
	bool CheckMainThread(const char* pszService) const;

private:
	enum class EWorldJob
	{
		eNone,
		eGenerate,
		eLoad,
		eSave,
	};

	// False, with an Error entry, when the system would start no thread;
	// pError, when given, takes the system's error number.
	bool StartJobThread(EWorldJob job, std::function<void()> fnJob, int* pError = nullptr);
	void LoadWorldJob();
	void SaveWorldJob();
	// After a save that failed for the cause: the game comes back paused
	// with the event line naming it.
	void ResumeAfterFailedSave(ESaveFailure eFailure);
	void JoinJobThread();
	void ReturnToTitleWithFreshView();
	void BuildMouseMap();
	void MeasureLayout();
	void PlayAlertSample(uint32_t kind);
	// The play work of the tick, once no job stands in the way and the core
	// still stands.
	void UpdatePlay();
	// The tick after the power core was lost.
	void UpdateCoreLost();
	void AppendExplosionCells(const EntityPos& centre, uint32_t radius, std::vector<std::pair<EntityPos, uint32_t>>& out) const;
	void SetScreenShakeForExplosion(const EntityPos& centre);

	IGameStateCallback* m_pGameStateCallback;
	bool m_bPaused = false;
	CTeam m_PlayerTeam{true};
	CTeam m_SecondTeam{false};
	CTeam m_HumanTeam{false};
	CGameLogic m_GameLogic;
	bool m_bSlotDeleted = false;
	bool m_bLostGameWaiting = false;
	uint32_t m_uiGameOverDelay = 50;
	bool m_bGameOverScreenshotTaken = false;
	bool m_bShowMutationDialog = false;
	bool m_bHoverScoutOption = false;
	bool m_bHoverWarriorOption = false;
	bool m_bHoverEngineerOption = false;
	bool m_bShowUnitStatistics = false;
	bool m_bShowMapView = false;
	bool m_bShowEquipDialog = false;
	uint32_t m_uiHoveredWeaponButton = 0;
	std::vector<EWeaponType> m_vecWeaponOrder;
	int m_iScreenShake = 0;
	CWorldMap m_WorldMap;
	bool m_bRevealAll = false;
	bool m_bDebugSeed = false;
	bool m_bLoading = false;
	bool m_bSaving = false;
	std::map<EntityPos, uint32_t> m_mapMiningFlashes;
	bool m_bSaveStarted = false;
	// Written by the save thread, read once the main thread sees it done.
	ESaveFailure m_eSaveFailure = ESaveFailure::eNone;
	// The running save was asked for by a controlled shutdown or a fatal
	// error.
	bool m_bEmergencySave = false;
	uint32_t m_uiWorldSlot = 0;
	EWorldSize m_eWorldSize = eWorldSizeSmall;
	bool m_bLoadSucceeded = false;
	// Written by the load thread with the result: why it failed.
	ELoadFailure m_eLoadFailure = ELoadFailure::eNone;
	bool m_bLoadHandled = false;
	bool m_bNewWorldHandled = false;
	CJobProgress m_JobProgress; // the busy flag and progress, behind their lock
	bool m_bScrollUp = false;
	bool m_bScrollDown = false;
	bool m_bScrollLeft = false;
	bool m_bScrollRight = false;
	uint32_t m_uiHoverColumn = 0;
	uint32_t m_uiHoverRow = 0;
	bool m_bDragging = false;
	uint32_t m_uiPressX = 0;
	uint32_t m_uiPressY = 0;
	std::list<CursorCell> m_lstCursorColumn;
	std::list<EntityPos> m_lstCursorOccluders;
	std::vector<EntityPos> m_lstOrderPreview;
	std::shared_ptr<EntityPos> m_spOrderAnchor;
	bool m_bPreviewIsMining = false;
	EntityPos m_PreviewEnd;
	uint32_t m_uiMouseY = 0;
	uint32_t m_uiMouseX = 0;
	bool m_bWheelSeen = false;
	int m_iLastWheel = 0;
	CWorldBlock* m_pHoveredBlock = nullptr;
	CSelectedGroupCollection m_SelectedGroup;
	bool m_bCtrlHeld = false;
	bool m_bAltHeld = false;
	bool m_bShiftHeld = false;
	bool m_bBuildMode = false;
	bool m_bMiningMode = false;
	uint32_t m_uiBuildType = 0;
	CKelvraEngine* m_pEngine = nullptr;
	std::map<EntityPos, double> m_mapBlockFlashTimes;
	uint32_t m_uiFlashExpiryCountdown = 300;
	uint32_t m_uiDayTrack = 0;
	uint32_t m_uiNightTrack = 0;
	bool m_bMusicPlaying = false;
	bool m_bDaytime = true;
	EntityPos m_PanTarget;
	uint32_t m_uiTickCycle = 0;
	uint32_t m_uiViewLayer = 23;
	uint32_t m_uiViewColumn = 0;
	uint32_t m_uiViewRow = 0;
	uint32_t m_uiVisibleColumns = 0;
	uint32_t m_uiVisibleRows = 0;
	int m_iShiftX = 0;
	int m_iShiftY = 0;
	uint32_t m_uiScreenWidth = 0;
	uint32_t m_uiScreenHeight = 0;
	ViewLayout m_Layout;
	bool m_bOneShotMarker = false;
	EntityPos m_OneShotMarkerPos;
	uint32_t m_uiOneShotMarkerImage = 0;
	CEntityManager m_EntityManager;
	uint32_t m_uiBusyUnitCount = 0;
	CProjectileManager m_ProjectileManager;
	CParticleSystem m_Particles;
	CEventLog m_EventLog;
	GameResources* m_pGameResources;
	std::string m_strTip;
	uint32_t m_uiTipFrames = 150;

	// ---- beyond the screen's own state -------------------------------------------------
	// The region of every pixel of the 64 x 32 tile, read once from the tile
	// guide (or, without one, from the same diamond the tiles are drawn with).
	uint8_t m_uiMouseMap[32][64] = {};
	std::thread::id m_MainThreadId;
	std::atomic<bool> m_bShutdownRequested{false};
	IEntityUpdateClock* m_pUpdateClock = nullptr;
	// The one job thread, and what it does.
	std::thread m_JobThread;
	EWorldJob m_eJob = EWorldJob::eNone;
	// The camera a load brings back, written by the load thread and taken
	// over by the tick; and the camera a save writes, fixed when it starts.
	SavedCamera m_LoadedCamera;
	SavedCamera m_SavedCamera;

	// ---- mouse and keyboard ------------------------------------------------------------------
	// Set when Escape handed the screen to the title screen: the held keys
	// and the drag are let go of once the screen is back, since their
	// releases went to another screen.
	bool m_bHandedToTitle = false;
	void ReleaseHeldInput();
	void ReleaseInputHeldElsewhere();
	// The cell of a world pixel, negative columns and rows included.
	void PickSignedCell(int64_t worldX, int64_t worldY, int64_t& column, int64_t& row) const;
	void GetPointerWorldPixel(uint32_t pointerX, uint32_t pointerY, int64_t& worldX, int64_t& worldY) const;
	bool HandleGroupPanelClick();
	bool OfferReleaseToDialog(bool left, bool right);
	void HandleUnitPanelButton(uint32_t x);
	void HandleTopBarButton(uint32_t x);
	// The press in an order mode: the first corner of the drag.
	void SetOrderAnchor();
	// The units the command applies to: those with the ability, in order.
	std::vector<std::shared_ptr<ICharacterEntity>> GetSelectedUnitsWith(bool bMining) const;
	void SelectNextUnitMatching(bool bInCombat, bool bIdle);
	void ScrollByHeldKey(int keyCode);
	void RunCommandKey(int keyCode);

	// ---- panels, dialogs, map view and game over ----------------------------------------
	// The HUD draws the build cards and the unit panel through the two Draw
	// calls below; the keyboard and mouse handling call the commands, the hit
	// tests and the dialog operations. A hit test reads only the screen's
	// state and the pointer position it is given; the dialogs' own handlers
	// read the pointer position the screen keeps (m_uiMouseX, m_uiMouseY).
public:
	// The strip of build cards while build mode is on; nothing otherwise.
	void DrawBuildCards();
	// The single-unit panel for one selected unit, the group panel for more,
	// nothing for none.
	void DrawUnitPanel();
	// Z and X in build mode: the build item before or after the selected one,
	// never below the first or past the last; nothing outside build mode.
	void SelectPreviousBuildItem();
	void SelectNextBuildItem();
	uint32_t GetSelectedBuildItem() const { return m_uiBuildType; }
	bool IsBuildMode() const { return m_bBuildMode; }

	// The unit-panel button a release at (x, y) falls on (the buttons' HUD
	// zones and the information bar): only buttons that are drawn, so the
	// mutate zone acts only on the single-unit panel of a worker and the mine
	// and build zones only when the selection can mine or build.
	EUnitPanelButton HitTestUnitPanel(uint32_t x, uint32_t y) const;
	// The part of the group panel at (x, y); outside with fewer than two units.
	GroupPanelHit HitTestGroupPanel(uint32_t x, uint32_t y) const;
	// Whether the unit may be mutated now: it stands on a mutation pad and is
	// not stepping between cells. With bShowMessage the player is told why not.
	bool CanMutateUnit(const std::shared_ptr<ICharacterEntity>& spUnit, bool bShowMessage);

	// Tab: with a sensor platform the full map goes on or off; without one
	// it goes off and the player is told that a platform is needed.
	void ToggleMapView();
	bool IsMapViewShown() const { return m_bShowMapView; }

	// ---- dialogs ----
	// The kind of the mutation card at (x, y), eMutationNone for none.
	EMutation HitTestMutationDialog(uint32_t x, uint32_t y) const;
	// The equipment grid position (1 to 20) at (x, y), 0 for none.
	uint32_t HitTestEquipmentDialog(uint32_t x, uint32_t y) const;
	// The pointer lies on the change-weapon button of the statistics dialog.
	bool IsMouseOverChangeWeaponButton() const;

	// The mutate button: when the current unit is a worker that may mutate
	// now (else the player is told why not), its tasks are cancelled and the
	// dialog opens with its hover taken from the pointer. True when it opened.
	bool OpenMutationDialog();
	// The statistics dialog of the current unit (the unit panel's buttons).
	void OpenUnitStatisticsDialog();
	// The change-weapon button: the equipment dialog replaces the statistics
	// dialog, its hover taken from the pointer.
	void OpenEquipmentDialog();
	void CloseMutationDialog();
	void CloseUnitStatisticsDialog();
	// Back to the statistics dialog.
	void CloseEquipmentDialog();
	// A fresh key press with a dialog open: the mutation dialog, else the
	// statistics dialog, else the equipment dialog (back to the statistics)
	// closes. False when no dialog was open.
	bool CloseTopDialog();
	// Pointer motion with a dialog open: the mutation cards' and the weapon
	// buttons' hover follow the pointer position.
	void UpdateDialogHover();
	// A button release with a dialog open, offered to the equipment, the
	// mutation and the statistics dialog in that order; true when one of them
	// was open and took it.
	bool HandleDialogRelease(bool left, bool right);
	void HandleMutationDialogRelease(bool left, bool right);
	void HandleEquipmentDialogRelease(bool left, bool right);
	void HandleUnitStatisticsDialogRelease(bool left, bool right);

	bool IsMutationDialogShown() const { return m_bShowMutationDialog; }
	bool IsUnitStatisticsDialogShown() const { return m_bShowUnitStatistics; }
	bool IsEquipmentDialogShown() const { return m_bShowEquipDialog; }
	EMutation GetHoveredMutationOption() const;
	uint32_t GetHoveredWeaponButton() const { return m_uiHoveredWeaponButton; }

	// The eight lines comparing a kind's statistics with a worker's (flag:
	// at least the worker's value), and one such line.
	using StatDifferenceLine = std::pair<bool, std::string>;
	static std::vector<StatDifferenceLine> BuildStatDifferenceLines(EMutation kind);
	static StatDifferenceLine FormatStatDifferenceLine(const std::string& label, uint32_t workerValue,
	                                                   uint32_t optionValue);

	// ---- game over ----
	// The first thing a key or button press asks once the power core is lost:
	// true when the press is the game-over screen's (it then does nothing
	// during the final explosions and the fade, and afterwards empties the
	// tip and returns to the title with a fresh game screen, after which no
	// member may be touched).
	bool HandleGameOverInput();
	// The game time survived, "%u days %u hours %u mins".
	std::string GetTimePlayed() const;
	bool IsGameOverScreenshotTaken() const { return m_bGameOverScreenshotTaken; }

	// The painter the panels and dialogs draw with; null goes back to the
	// engine. Not owned.
	void SetPanelPainter(IPanelPainter* pPainter) { m_pPanelPainter = pPainter; }

protected:
	// ---- what the panels draw, part by part ----
	void DrawBuildCard(uint32_t item, int32_t y, bool bSelected);
	void DrawBuildCardCosts(const std::string& name, const ResourceAmounts& price, int32_t y);
	void DrawBuildCardCostPortion(uint32_t portion, uint32_t icon, uint32_t amount, bool bAffordable, int32_t y);
	void DrawSingleUnitPanel();
	void DrawGroupPanel();
	void DrawUnitPanelButtons(const UnitPanelSelection& selection);
	void DrawEntityInformationBar(int32_t y);
	void DrawGroupUnitSlot(const std::shared_ptr<ICharacterEntity>& spUnit, int32_t x, int32_t y, bool bCurrent);
	void DrawGroupSlotFrame(int32_t x, int32_t y, bool bCurrent, bool bUnderFire);
	void DrawMapMarker(int32_t centreX, int32_t centreY, uint32_t brightness, bool bOuterRing, ColourRGB colour);
	void AddYieldLines(int32_t labelX, int32_t valueX, const ResourceAmounts& minimum, const ResourceAmounts& maximum,
	                   int32_t firstY, std::vector<InfoPanelLine>& lines) const;
	// The information panel's lines for the current pointer and world, and
	// the width of its box; empty when there is nothing to describe.
	std::vector<InfoPanelLine> BuildInformationPanelLines(int32_t& boxWidth) const;
	void DrawStatistics(const PlayerStats& statistics);
	void DrawMutationOptions();
	void DrawMutationOptionCard(uint32_t x, uint32_t y, EMutation kind, bool bHovered);
	// The card's description and statistics comparison, fitted into the card.
	void DrawUnitDescription(EMutation kind, int32_t cx, int32_t cy);
	void DrawStatDifferenceLines(const std::vector<StatDifferenceLine>& lines, int32_t cx, int32_t cy);
	void DrawUnitStatisticsPanel();
	void DrawStatisticBar(uint32_t basePart, uint32_t bonusPart, int32_t y, const std::string& label, uint32_t maximum);
	void DrawUnitLevelBadge(int32_t x, int32_t y);
	void DrawEquipDialog();
	void DrawEquipmentGrid(const std::vector<EWeaponType>& order, EWeaponType currentWeapon, int32_t capacity);
	void DrawWeaponEquipButton(EWeaponType weapon, int32_t x, int32_t y, bool bCurrent, bool bTooHeavy, bool bHovered);
	void DrawWeaponStatistics(const WeaponTypeDefinition& weapon, int32_t labelX, int32_t valueX, int32_t firstY);
	void DimWholeDisplay();
	// The painter to draw with, null when nothing can be drawn.
	IPanelPainter* GetPanelPainter();
	// The start of a dialog about the panel's unit: the display dimmed and
	// the dialog's backdrop drawn at the dialog origin. The painter, or null
	// (nothing drawn) when there is no unit or nothing to draw with.
	IPanelPainter* BeginUnitDialog(uint32_t backdrop, std::shared_ptr<ICharacterEntity>& spUnit);

	// ---- tile and sprite drawing (the world renderer's) -------------------------------
	// A block type as an isometric tile: its faces, edges, light and looks.
	virtual void DrawTile(EBlockType type, int x, int y, bool bTop, bool bLeft, bool bRight, bool bEdgeLeft,
	                      bool bEdgeRight, bool bEdgeLeftBottom, bool bEdgeRightBottom, bool bLeftSkyLit,
	                      bool bRightSkyLit, uint32_t crackLevel, uint32_t brightness, bool bSeeThrough, bool bHidden,
	                      bool bHighlight, bool bMiningFlash, float opacity);
	// A graphics value's picture with its top-left corner at (x, y - 40).
	virtual void DrawEntityGraphic(CKelvraEngine* pEngine, uint32_t graphic, int x, int y, bool bMiningFlash,
	                               float opacity, uint32_t brightness);

private:
	// The unit the dialogs and the information bar show, empty for none.
	std::shared_ptr<ICharacterEntity> GetPanelUnit() const;
	UnitPanelSelection GetUnitPanelSelection() const;
	void UpdateMutationHover();
	void UpdateEquipmentHover();
	void ConfirmMutation(EMutation kind);
	void EquipHoveredWeapon();
	void DrawMapCell(IPanelPainter& painter, int32_t left, int32_t top, int64_t column, int64_t row,
	                 const MapViewLayout& layout, std::vector<EntityPos>& busyUnits);
	void DrawInformationPanelLines(const std::vector<InfoPanelLine>& lines, int32_t boxWidth);
	// How high and how low the information panel spanning left to right may
	// reach without lying under the HUD.
	void GetInformationPanelLimits(int32_t left, int32_t right, int32_t& topLimit, int32_t& bottomLimit);

	IPanelPainter* m_pPanelPainter = nullptr;
	CEnginePanelPainter m_EnginePanelPainter;

	// The panels' tests set the pointer, the held keys, the order modes and
	// the camera the way the input would.
	friend class CPanelTestView;
};
