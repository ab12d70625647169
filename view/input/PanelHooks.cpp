// The ways of the HUD and of the mouse into the panels and the dialogs. Each
// is a seam of its own, so that the input's tests can stand in for a panel
// or a dialog and watch what it is handed.
#include "view/IsometricView.h"

void CIsometricView::DrawHudBuildCards()
{
	DrawBuildCards();
}

void CIsometricView::DrawHudSingleUnitPanel()
{
	DrawSingleUnitPanel();
}

void CIsometricView::DrawHudGroupPanel()
{
	DrawGroupPanel();
}

bool CIsometricView::MayMutateUnit(const std::shared_ptr<ICharacterEntity>& spUnit, bool bShowMessage)
{
	return CanMutateUnit(spUnit, bShowMessage);
}

void CIsometricView::OnMutationDialogPointer()
{
	UpdateMutationHover();
}

void CIsometricView::OnMutationDialogRelease(bool left, bool right)
{
	HandleMutationDialogRelease(left, right);
}

void CIsometricView::OnEquipDialogPointer()
{
	UpdateEquipmentHover();
}

void CIsometricView::OnEquipDialogRelease(bool left, bool right)
{
	HandleEquipmentDialogRelease(left, right);
}

void CIsometricView::OnUnitStatisticsRelease(bool left, bool right)
{
	HandleUnitStatisticsDialogRelease(left, right);
}
