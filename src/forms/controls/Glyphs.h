#pragma once

#include <QIcon>

namespace r08 {

// The module's own button images, drawn in code so that they stay sharp at
// every size.
enum class Glyph {
    Preview,      // a page under a magnifying glass
    Print,        // a printer with a sheet
    Exit,         // an open door with an arrow leaving
    FirstPage,    // |<
    PriorPage,    // <
    NextPage,     // >
    LastPage,     // >|
    Search,       // a magnifying glass (pick lists, search command)
    Confirm,      // a green tick
    Cancel,       // a red cross
    TickAll,      // two ticked boxes
    UntickAll,    // two empty boxes
    InvertTicks,  // a ticked box over an empty one, arrows between them
};

// The glyph drawn in a square of `size` pixels; the disabled look is derived
// from it by QIcon.
QPixmap glyphPixmap(Glyph glyph, int size);
// The one icon of a glyph at a size, shared by every button that shows it.
// Qt keeps the scaled and disabled pixmaps it derives from an icon in its
// pixmap cache, under that icon's own key: a fresh icon for each window
// opened would leave a fresh set of pixmaps behind every time (a preview
// opened 200 times a day), where one shared icon keeps one. The icons go
// with the application, or earlier with releaseGlyphIcons().
QIcon glyphIcon(Glyph glyph, int size);
// Drops the shared icons now. A library that shows them calls it before it
// is unloaded, so that nothing of it is left for the application to run.
void releaseGlyphIcons();

} // namespace r08
