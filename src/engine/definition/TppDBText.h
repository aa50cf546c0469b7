#pragma once

#include "TppCustomText.h"
#include "TppBDEPipeline.h"

#include <QPointer>

namespace r08 {


// The value of one field of a pipeline's current record.
//
// Display formats: date patterns ("dd/mm/yyyy hh:nn") for date fields,
// number patterns ("#,0;-#,0", "0.00") for numeric fields. Dates without a
// format print in the module's default short date format.
class TppDBText : public TppCustomText {
    Q_OBJECT
public:
    using TppCustomText::TppCustomText;

    TppBDEPipeline* dataPipeline() const { return dataPipeline_; }
    void setDataPipeline(TppBDEPipeline* pipeline)
    {
        dataPipeline_ = pipeline;
        dataFieldLookup_ = {};
    }
    const QString& dataField() const { return dataField_; }
    void setDataField(const QString& field)
    {
        dataField_ = field;
        dataFieldLookup_ = {};
    }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    // A numeric value of zero prints as nothing.
    bool blankWhenZero() const { return blankWhenZero_; }
    void setBlankWhenZero(bool on) { blankWhenZero_ = on; }

    // Throws when the field does not exist in the open dataset.
    QString text() const override;

protected:
    // The data field at the pipeline's current record (nullptr when the
    // dataset is closed), found by name only when the dataset's fields
    // changed; throws when it does not exist.
    const TField* currentField() const;
    // The text of a value under this object's format and blank-when-zero rule.
    QString formatValue(const QVariant& value, bool numeric) const;

private:
    QPointer<TppBDEPipeline> dataPipeline_;
    QString dataField_;
    mutable TppBDEPipeline::FieldLookup dataFieldLookup_;
    QString displayFormat_;
    bool blankWhenZero_ = false;
};

} // namespace r08
