#pragma once

#include "DataType.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <memory>
#include <vector>

namespace r08 {

// A parameter of a query: a name, a data type and a value (null until set).
class TFDParam {
public:
    explicit TFDParam(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    DataType dataType() const { return dataType_; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }

    void setAsFloat(double v);
    void setAsInteger(int v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsString(const QString& v);
    void setAsLargeInt(qint64 v);
    void setAsCurrency(double v);
    // Type taken from the value: int -> Int32, qint64 -> Int64, double ->
    // Double, QDate -> Date, QDateTime -> DateTime, QString -> String,
    // QByteArray -> Blob, bool -> Boolean; an invalid QVariant clears.
    void setValue(const QVariant& v);
    // Value and type exactly as given (no inference).
    void setTypedValue(DataType type, const QVariant& v);
    void clear();

private:
    QString name_;
    DataType dataType_ = DataType::Unknown;
    QVariant value_;
};

// The parameters of a query, found by name without regard to case.
class TFDParams {
public:
    int count() const { return static_cast<int>(params_.size()); }
    TFDParam& operator[](int index) { return *params_.at(index); }
    const TFDParam& operator[](int index) const { return *params_.at(index); }
    TFDParam* findParam(const QString& name) const;
    TFDParam& paramByName(const QString& name) const;  // throws when missing

    // Rebuilds the list for these names, keeping the values of names that stay.
    void rebuild(const QStringList& names);

private:
    std::vector<std::unique_ptr<TFDParam>> params_;
};

} // namespace r08
