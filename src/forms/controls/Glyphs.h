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
QIcon glyphIcon(Glyph glyph, int size);

} // namespace r08
