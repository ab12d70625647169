// The engine's input callbacks. While no world is set up (before the first
// job, and during a generation or a load until the tick has completed it)
// and while a save runs, keys and clicks reach nothing: a worker thread may
// be using the world, the units and the screen's life.
#include "view/IsometricView.h"
#include "view/input/KeyCodes.h"

void CIsometricView::KeyDown(int keyCode, bool held)
{
	ReleaseInputHeldElsewhere();
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleKeyDown(keyCode, held);
}

void CIsometricView::KeyUp(int keyCode)
{
	ReleaseInputHeldElsewhere();
	// The held modifiers are let go of in any state, so that none stays down.
	switch (keyCode)
	{
	case GameKeys::kLeftCtrl: m_bCtrlHeld = false; break;
	case GameKeys::kAlt: m_bAltHeld = false; break;
	case GameKeys::kLeftShift:
	case GameKeys::kRightShift: m_bShiftHeld = false; break;
	default: break;
	}
}

void CIsometricView::MouseMove(int x, int y, int z, bool inDisplay)
{
	ReleaseInputHeldElsewhere();
	if (!IsWorldReady() || !IsWorldSetUp())
		return;
	HandleMouseMove(x, y, z, inDisplay);
}

void CIsometricView::MouseDown(bool left, bool right)
{
	ReleaseInputHeldElsewhere();
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleMouseDown(left, right);
}

void CIsometricView::MouseUp(bool left, bool right)
{
	ReleaseInputHeldElsewhere();
	if (!IsWorldSetUp() || m_bSaving)
		return;
	HandleMouseUp(left, right);
}

void CIsometricView::ReleaseInputHeldElsewhere()
{
	// Back from the title screen, which had the releases of the keys and the
	// button held when the screen was left.
	if (!m_bHandedToTitle)
		return;
	m_bHandedToTitle = false;
	ReleaseHeldInput();
}
