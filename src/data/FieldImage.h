#pragma once

#include <QImage>

namespace r08 {

class TField;

// The bytes of a binary field read as an image (in the given format, or any
// format Qt recognises); a null image when the field is null or its bytes are
// no image.
QImage loadFieldImage(const TField& field, const char* format = nullptr);

} // namespace r08
