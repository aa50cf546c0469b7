#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace r08 {

// What a run of a report was, in words: a title, who ran it, the program
// that made it, and the facts a person needs to know which report this is
// (the filters, the moment, the page count), as ordered label/value texts.
// The report says what goes in (TppReport::setRunDescriber); the pages keep
// it, an archive keeps it beside them, and a PDF carries it in its metadata.
struct RunDescription {
    using Entry = std::pair<QString, QString>;  // label, value

    QString title;
    QString author;
    QString creator;
    QList<Entry> entries;

    bool operator==(const RunDescription&) const = default;

    bool isEmpty() const { return title.isEmpty() && author.isEmpty() && creator.isEmpty() && entries.isEmpty(); }

    // A value as one line: a value of several lines (a memo's lines) shows
    // them joined by ", ".
    static QString oneLine(const QString& value);
    // Every entry as "label: value", joined by separator.
    QString summary(const QString& separator = QStringLiteral("; ")) const;
};

} // namespace r08
