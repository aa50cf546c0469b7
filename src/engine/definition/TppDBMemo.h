#pragma once

#include "TppDBText.h"

namespace r08 {

// A field's text over several lines: wraps at words (or at any character with
// charWrap), keeps the text's own line breaks and empty lines, and stretches
// downwards by default. When its band continues on the next page the memo's
// remaining lines continue there, unless it is kept together.
class TppDBMemo : public TppDBText {
    Q_OBJECT
public:
    explicit TppDBMemo(TppContainer* container)
        : TppDBText(container)
    {
        setWordWrap(true);
        setStretch(true);
    }
};

} // namespace r08
