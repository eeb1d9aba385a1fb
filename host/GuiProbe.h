#pragma once
// What the GUI tests see of the running host: with NOVRA_GUI_PROBE=FILE set, the host writes a
// text picture of its windows, focus, cursor, buttons and grids to FILE ten times a second
// (also inside message boxes and other nested event loops). The tests type and click through the
// X server and read this file; nothing here acts on the program.
class QObject;

void startGuiProbe(QObject *owner);
