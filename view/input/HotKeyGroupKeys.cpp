// The digit keys: Ctrl with 1 to 9 binds the selection to the key's group,
// the key alone recalls the group (Alt also centres the view on it), and 0
// takes the selected units out of their groups. The groups themselves are
// the rules object's.
#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "view/IsometricView.h"

void CIsometricView::ProcessGroupSelectionKeys(uint32_t key)
{
	if (key < 1 || key > CGameLogic::kHotKeyGroupCount)
	{
		CKelvraLog::GetInstance()->Error(
		    FormatString("Invalid key number [%u] passed to ProcessGroupSelectionKeys!", key));
		return;
	}
	if (m_bCtrlHeld)
	{
		m_GameLogic.AssignHotKeyGroup(key, m_SelectedGroup.GetUnits());
		return;
	}
	m_SelectedGroup.Clear();
	for (const auto& spUnit : m_GameLogic.RecallHotKeyGroup(key))
		m_SelectedGroup.AddUnit(spUnit);
	if (m_bAltHeld)
		CentreViewOnSelection();
}

void CIsometricView::RemoveSelectionFromHotKeyGroups()
{
	for (const auto& spUnit : m_SelectedGroup.GetUnits())
		m_GameLogic.RemoveFromHotKeyGroup(spUnit);
}
