#pragma once

#include "TppCustomText.h"

namespace r08 {

enum TppVarType {
    vtPrintDateTime,  // date and time the generation started
    vtPageNo,         // number of the page
    vtPageCount,      // number of pages of the whole report
    vtPageNoDesc,     // "Página n de m"
};

// A value the engine supplies: print date and time, page numbers.
// The page count is the final count of the generation; the fill writes it
// once the last page is known.
//
// Auto-sized unless told otherwise: "Página 10 de 12" takes the room it needs.
class TppSystemVariable : public TppCustomText {
    Q_OBJECT
public:
    explicit TppSystemVariable(TppContainer* container)
        : TppCustomText(container)
    {
        setAutoSize(true);
    }

    TppVarType varType() const { return varType_; }
    void setVarType(TppVarType type) { varType_ = type; }
    // Date pattern for vtPrintDateTime; "dd/mm/yyyy hh:nn" when empty.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    // The pattern vtPrintDateTime prints with.
    QString dateTimeFormat() const
    {
        return displayFormat_.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : displayFormat_;
    }

    // The text as designed, without a generation: the page values read 0.
    QString text() const override;

private:
    TppVarType varType_ = vtPrintDateTime;
    QString displayFormat_;
};

} // namespace r08
