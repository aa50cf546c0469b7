#pragma once

#include <QString>

#include <initializer_list>

namespace r08::statement_text {

// The module's SQL texts live in files of their own, one text per file,
// compiled into the library as Qt resources: a reader sees each text whole,
// exactly as it is sent.

// The text of the resource at `path` (":/sql/reports/Q_Relatorio.sql"), read
// as UTF-8 byte for byte: line breaks, blanks and the final line break (or
// its absence) are part of the text. Raises Error when the library holds no
// such resource.
QString fromResource(const QString& path);

// A spot in a text where a checked value is written in at run time, marked by
// a comment naming it: "/*CODIGO_EMPRESA*/".
struct Mark {
    QString mark;   // the comment as the text holds it
    QString value;  // what takes its place: a number written by the module, a quoted literal
};

// The text with every occurrence of each mark replaced by its value. The text
// is read once, from left to right, so a value is never searched for marks.
// Raises Error when a mark does not occur in the text.
QString withMarksFilled(const QString& text, std::initializer_list<Mark> marks);

} // namespace r08::statement_text
