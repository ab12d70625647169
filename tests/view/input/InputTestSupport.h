#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/view/screen/ViewTestSupport.h"
#include "units/classes/AlienEntities.h"
#include "world/GridGeometry.h"

// A worker that notes the orders the screen gives it.
class CRecordingWorker : public CAlienWorkerEntity
{
public:
	using CAlienWorkerEntity::CAlienWorkerEntity;

	void AddForceFireTarget(const EntityPos& target) override
	{
		m_vecForceFireTargets.push_back(target);
		CAlienWorkerEntity::AddForceFireTarget(target);
	}
	void TurnToFace(uint32_t direction, bool bAtFront) override
	{
		m_vecTurns.push_back(direction);
		CAlienWorkerEntity::TurnToFace(direction, bAtFront);
	}
	void RegenerateHealth() override
	{
		++m_uiRegenerations;
		CAlienWorkerEntity::RegenerateHealth();
	}
	void CancelTasks() override
	{
		++m_uiCancels;
		CAlienWorkerEntity::CancelTasks();
	}

	// Pays for the front build the way the task step's first run does, so
	// that a paid build waits to be placed.
	ETaskResult PayForFrontBuild() { return BuildStructure(eGridDirectionUp, false, false); }
	bool IsBuildPaid() const { return m_bBuildStarted; }

	std::vector<EntityPos> m_vecForceFireTargets;
	std::vector<uint32_t> m_vecTurns;
	uint32_t m_uiRegenerations = 0;
	uint32_t m_uiCancels = 0;
};

// A game screen driven through its input callbacks, with the hooks of the
// dialogs and panels recorded and the sounds kept away from the engine.
class CInputTestView : public CIsometricView
{
public:
	CInputTestView(IGameStateCallback* pGameState, GameResources* pResources) : CIsometricView(pGameState, pResources) {}

	std::vector<std::string> m_vecHooks;
	bool m_bCanMutate = false;

	using CIsometricView::DrawHud;

protected:
	void OnMutationDialogPointer() override { m_vecHooks.push_back("MutationHover"); }
	void OnMutationDialogRelease(bool left, bool) override { Hook("MutationRelease", left); }
	void OnEquipDialogPointer() override { m_vecHooks.push_back("EquipHover"); }
	void OnEquipDialogRelease(bool left, bool) override { Hook("EquipRelease", left); }
	void OnUnitStatisticsRelease(bool left, bool) override { Hook("StatisticsRelease", left); }
	bool MayMutateUnit(const std::shared_ptr<ICharacterEntity>&, bool bShowMessage) override
	{
		m_vecHooks.push_back(std::string("CanMutate") + (bShowMessage ? " told" : ""));
		return m_bCanMutate;
	}
	void DrawHudBuildCards() override { m_vecHooks.push_back("DrawHudBuildCards"); }
	void DrawHudSingleUnitPanel() override { m_vecHooks.push_back("DrawHudSingleUnitPanel"); }
	void DrawHudGroupPanel() override { m_vecHooks.push_back("DrawHudGroupPanel"); }

	void PlaySample(uint32_t, float, int) override {}
	void StartMusicTrack(uint32_t) override {}
	void FadeOutMusic() override {}

private:
	void Hook(const char* pszName, bool left) { m_vecHooks.push_back(std::string(pszName) + (left ? " left" : " right")); }
};

// A loaded saved game on a 1024 x 768 display: flat grass up to level 2 on
// 40 columns and 80 rows, the camera at column 10 and row 12 without a pixel
// shift, and the view layer lowered to 3, the air just above the ground, so
// that the cell below the cursor cell is the ground the units stand on.
class CInputTest : public CViewTest
{
protected:
	void SetUp() override;
	void TearDown() override;

	static constexpr uint32_t kGround = 2;
	static constexpr uint32_t kWidth = 1024;
	static constexpr uint32_t kHeight = 768;

	// Where the world shows the top of cell (x, y) at the view layer: the
	// centre of its diamond by the drawing geometry of the world.
	int CellCentreX(uint32_t x, uint32_t y) const;
	int CellCentreY(uint32_t y) const;

	void MoveTo(int x, int y) { m_spView->MouseMove(x, y, m_iWheel, true); }
	void MoveToCell(uint32_t x, uint32_t y) { MoveTo(CellCentreX(x, y), CellCentreY(y)); }
	void ClickAt(int x, int y, bool left = true);
	void ClickCell(uint32_t x, uint32_t y, bool left = true) { ClickAt(CellCentreX(x, y), CellCentreY(y), left); }
	// Press at one point, move in a few steps to the other and release there.
	void Drag(int x0, int y0, int x1, int y1);
	void DragCells(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);
	void Press(int key) { m_spView->KeyDown(key, false); }
	void Hold(int key) { m_spView->KeyDown(key, true); }
	void Release(int key) { m_spView->KeyUp(key); }

	// A worker standing on the ground at the column and row.
	std::shared_ptr<ICharacterEntity> SpawnWorker(uint32_t x, uint32_t y);
	std::shared_ptr<ICharacterEntity> SpawnHuman(uint32_t x, uint32_t y);
	std::shared_ptr<CRecordingWorker> PlaceRecordingWorker(uint32_t x, uint32_t y);
	std::shared_ptr<ICharacterEntity> UnitAt(uint32_t x, uint32_t y) const;
	void Select(const std::vector<std::shared_ptr<ICharacterEntity>>& units);
	// The texts of the event log, oldest first.
	std::vector<std::string> EventTexts() const;

	std::unique_ptr<CInputTestView> m_spView;
	int m_iWheel = 0;
};
