// The mouse handling's hooks into the open dialogs.
#include "view/IsometricView.h"

void CIsometricView::UpdateMutationDialogHover()
{
	UpdateMutationHover();
}

void CIsometricView::UpdateEquipDialogHover()
{
	UpdateEquipmentHover();
}

// Both buttons are passed on together because the dialog's own handler ranks them: a right release
// goes back and wins over a left one.
void CIsometricView::HandleEquipDialogRelease(bool left, bool right)
{
	HandleEquipmentDialogRelease(left, right);
}

void CIsometricView::HandleUnitStatisticsRelease(bool left, bool right)
{
	HandleUnitStatisticsDialogRelease(left, right);
}
