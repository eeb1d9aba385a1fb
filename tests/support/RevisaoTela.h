#pragma once
// What a clerk meets on a window, checked the same way for every form: each Alt letter belongs to
// one control at a time, no caption shows its "&", no text is English, and the window fits the
// 1366x768 screen with its title bar on it.
#include <QRect>
#include <QStringList>

class QWidget;

// Controls seen together that share an Alt letter (buttons, tabs, labels with a field), one line
// per letter: "e: F&echamento, &eDoc".
QStringList LetrasRepetidas(QWidget *janela);
// Texts that show a literal "&" (a label with no field to underline for, a title, a grid header).
QStringList EComercialVisivel(QWidget *janela);
// Texts of the window's controls with an English word in them.
QStringList TextosEmIngles(QWidget *janela);
// The window (frame included) outside the screen area, or its page scrolling sideways.
QStringList ForaDaTela(QWidget *janela, const QRect &tela = QRect(0, 0, 1366, 768));

// All of the above and, the window shown, its texts cut (CutTexts), with each page of each tab control brought forward in turn (controls of
// different pages are never seen together). Each line starts with the window's class name.
QStringList RevisaTela(QWidget *janela);
