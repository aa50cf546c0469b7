/*
 * Raises the error for headers and footers too tall for a page.
 */
#include "Flow.h"

#include "Error.h"

namespace r08 {

void Flow::throwFrameOverflow() const
{
    throw Error(QStringLiteral("Os cabeçalhos e rodapés do relatório não cabem em uma página."));
}

} // namespace r08
