#pragma once
// The fonts a page prints with. The layouts name Windows families (Arial, Times New Roman,
// Courier New) and the generic ones; each prints with a free family of the same metrics that
// scripts/setup installs, whatever else the machine has, so that a page breaks its lines and
// fills its boxes alike everywhere.
#include <QFont>

namespace prn {

// The font a page measures and draws a text with: a named family mapped to its installed
// counterpart (characters it lacks come from DejaVu), other families left to the system. Hinting
// is off so that the measures do not follow a user's rendering settings either.
QFont pageFont(const QFont &font);

}  // namespace prn
