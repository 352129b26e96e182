#pragma once
// Where the program's dialogs appear: centred on the screen the first time,
// and from then on wherever the user last left them.

class QWidget;

// Moves a top-level window so that it stands centred on the available area of
// the screen its parent is on (the primary screen when it has none). Call it
// before the window is first shown; afterwards the window keeps its place.
void CentreOnScreen(QWidget& window);
