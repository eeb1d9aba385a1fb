#pragma once
// Texts shown whole. Column titles: a grid whose columns leave it room to spare widens the columns
// whose title is cut, each to its title's width, sharing that room in proportion when it is short.
// And what a window still shows cut, for the checks of its screens.
#include <QStringList>

class QTableView;
class QWidget;

// From now on the view's titles are looked at as it shows, resizes and takes new columns.
void KeepTitlesWhole(QTableView *view);
// Widens the view's cut titles now, within the room the grid has.
void WidenCutTitles(QTableView *view);
// The titles of the view's visible columns cut although the grid has room to spare, each with the
// width it has of the width it needs: "Situação Título (90 de 104)".
QStringList CutTitles(const QTableView *view);
// What the window's visible controls show cut: captions of one line narrower than their text
// ("texto cortado: Processamento (74 de 92)") and the cut titles of its grids.
QStringList CutTexts(const QWidget *window);
