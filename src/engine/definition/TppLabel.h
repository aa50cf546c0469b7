/*
 * A printable whose text is a fixed caption, returned unchanged for every record.
 */
#pragma once

#include "TppCustomText.h"

namespace r08 {

// Fixed text.
class TppLabel : public TppCustomText {
    Q_OBJECT
public:
    using TppCustomText::TppCustomText;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    QString text() const override { return caption_; }

private:
    QString caption_;
};

} // namespace r08
