#pragma once

#include "TppDBText.h"
#include "TppGroup.h"

#include <QPointer>

namespace r08 {



enum TppDBCalcType { dcSum, dcCount };

// A running sum or count over the records of the report that holds it,
// over the whole report or restarted at each break of a group.
// Count counts the records whose field is not empty (every record when no
// field is named).
class TppDBCalc : public TppDBText {
    Q_OBJECT
public:
    using TppDBText::TppDBText;

    TppDBCalcType dbCalcType() const { return dbCalcType_; }
    void setDBCalcType(TppDBCalcType type) { dbCalcType_ = type; }
    TppGroup* resetGroup() const { return resetGroup_; }
    void setResetGroup(TppGroup* group) { resetGroup_ = group; }

    double value() const { return value_; }
    // Fill state: restarted by the fill at generation start and group breaks.
    void reset() { value_ = 0; }
    void accumulate();
    void restore(double value) { value_ = value; }

    QString text() const override;

private:
    TppDBCalcType dbCalcType_ = dcSum;
    QPointer<TppGroup> resetGroup_;
    double value_ = 0;
};

} // namespace r08
