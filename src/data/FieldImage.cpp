/*
 * Decodes a field's bytes into a QImage; a null field is not decoded at all.
 */
#include "FieldImage.h"

#include "Field.h"

namespace r08 {

QImage loadFieldImage(const TField& field, const char* format)
{
    QImage image;
    if (!field.isNull())
        image.loadFromData(field.asBytes(), format);
    return image;
}

} // namespace r08
