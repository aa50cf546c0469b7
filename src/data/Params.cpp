/*
 * Holds query parameters as a name, a data type and a value, set either with an explicit type or
 * with one inferred from a QVariant. Every setter goes through setTypedValue, so type and value
 * are always written together. TFDParams keeps the parameters of one query, looked up by name
 * without regard to case, and rebuild replaces the list while carrying each surviving name's type
 * and value over.
 */
#include "Params.h"

#include "Error.h"

namespace r08 {

void TFDParam::setAsFloat(double v) { setTypedValue(DataType::Double, v); }
void TFDParam::setAsInteger(int v) { setTypedValue(DataType::Int32, v); }
void TFDParam::setAsLargeInt(qint64 v) { setTypedValue(DataType::Int64, v); }
void TFDParam::setAsCurrency(double v) { setTypedValue(DataType::Currency, v); }
// An invalid date is stored as a null QVariant, so isNull() is true while the type still says
// Date.
void TFDParam::setAsDate(const QDate& v) { setTypedValue(DataType::Date, v.isValid() ? QVariant(v) : QVariant()); }

void TFDParam::setAsDateTime(const QDateTime& v)
{
    setTypedValue(DataType::DateTime, v.isValid() ? QVariant(v) : QVariant());
}

void TFDParam::setAsString(const QString& v) { setTypedValue(DataType::String, v); }

void TFDParam::setTypedValue(DataType type, const QVariant& v)
{
    dataType_ = type;
    value_ = v;
}

void TFDParam::setValue(const QVariant& v)
{
    // Only the value is reset here; the data type set earlier stays.
    if (!v.isValid()) {
        clear();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: setTypedValue(DataType::Boolean, v); break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    // Narrow integers are widened, so the held value is an int whatever width it came in.
    case QMetaType::Int: setTypedValue(DataType::Int32, v.toInt()); break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // UInt goes to Int64 because its range does not fit a signed 32-bit value.
    case QMetaType::ULongLong: setTypedValue(DataType::Int64, v.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: setTypedValue(DataType::Double, v.toDouble()); break;
    case QMetaType::QDate: setTypedValue(DataType::Date, v); break;
    case QMetaType::QDateTime: setTypedValue(DataType::DateTime, v); break;
    case QMetaType::QByteArray: setTypedValue(DataType::Blob, v); break;
    // Any other type, for example QTime, is held as its string form with type String.
    default: setTypedValue(DataType::String, v.toString()); break;
    }
}

// The data type is kept, so a cleared parameter still reports the type it last had.
void TFDParam::clear()
{
    value_ = QVariant();
}

// Linear scan returning the first match; rebuild keeps names unique without regard to case.
TFDParam* TFDParams::findParam(const QString& name) const
{
    for (const auto& p : params_)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TFDParam& TFDParams::paramByName(const QString& name) const
{
    if (TFDParam* p = findParam(name))
        return *p;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

// Example: names {"A", "b", "a"} over an old list holding "a" = 5 (Int32) give "A" with Int32 5
// and "b" with Unknown and null; the second "a" is skipped because "A" was seen.
void TFDParams::rebuild(const QStringList& names)
{
    std::vector<std::unique_ptr<TFDParam>> rebuilt;
    for (const QString& name : names) {
        bool seen = false;
        for (const auto& p : rebuilt)
            seen = seen || p->name().compare(name, Qt::CaseInsensitive) == 0;
        if (seen)
            continue;
        auto param = std::make_unique<TFDParam>(name);
        // The old list is still intact here, so earlier values can be looked up by name.
        if (const TFDParam* old = findParam(name))
            param->setTypedValue(old->dataType(), old->value());
        rebuilt.push_back(std::move(param));
    }
    // The old parameters are destroyed here, so pointers or references taken from them before
    // rebuild no longer refer to live parameters.
    params_ = std::move(rebuilt);
}

} // namespace r08
