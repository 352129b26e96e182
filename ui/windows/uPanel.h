#pragma once
// A panel: a face-coloured child window with a one-pixel bevel, holding
// controls of its own. What its controls send their window (commands,
// notifications, colour requests) it passes on to its own parent, so the
// window that made it handles its controls as its own.

#include <windows.h>

// The window class to create a panel with; it starts without a bevel.
const wchar_t* PanelClass();
// Gives panel its bevel: DrawEdge's edge flags (BDR_RAISEDINNER, EDGE_ETCHED, ...).
void SetPanelEdge(HWND panel, UINT edge);
