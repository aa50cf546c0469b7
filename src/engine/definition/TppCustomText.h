#pragma once

#include "TppComponent.h"

namespace r08 {

// Base of every printable that shows text.
class TppCustomText : public TppComponent {
    Q_OBJECT
public:
    using TppComponent::TppComponent;

    TppFont& font() { return font_; }
    const TppFont& font() const { return font_; }
    TppTextAlignment alignment() const { return alignment_; }
    void setAlignment(TppTextAlignment alignment) { alignment_ = alignment; }

    // The box takes the text's width (from the left, the right or the centre
    // according to the alignment); with word or character wrapping on, the
    // width stays and the height grows with the lines instead. Off: "fixed
    // size", the text is clipped to its box.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    // Breaks the text into lines at word boundaries to fit the width.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    // Breaks at any character, filling each line to the width.
    bool charWrap() const { return charWrap_; }
    void setCharWrap(bool on) { charWrap_ = on; }
    // The height grows with the wrapped text (never below the design height).
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    bool isDynamic() const override { return growsDown(); }
    // The height follows the wrapped text (stretch, or auto size with wrapping).
    bool growsDown() const { return stretch_ || (autoSize_ && (wordWrap_ || charWrap_)); }

    // The text as it prints for the current record.
    virtual QString text() const = 0;

private:
    TppFont font_;
    TppTextAlignment alignment_ = taLeftJustified;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool charWrap_ = false;
    bool stretch_ = false;
};

} // namespace r08
