#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace r08 {

// What a PDF says of itself: its information dictionary (title, creator)
// and its XMP metadata (the same, plus subject and author, and its PDF/A
// identification).
struct PdfMetadata {
    QString title;
    QString subject;
    QString author;
    QString creator;
};

// The XMP packet of a PDF/A-1b file with this metadata, dated created (to
// the second, with its offset from UTC). PDF/A wants the packet to agree
// with the file's information dictionary: the same title, creator (as
// xmp:CreatorTool), producer and creation date. Qt's writer names itself
// the producer ("Qt" and its version: qtPdfProducer()).
QByteArray pdfaXmpPacket(const PdfMetadata& metadata, const QDateTime& created, const QString& producer);
QString qtPdfProducer();

// A date as the XMP packet writes it: 2024-05-10T14:03:22-03:00, or Z at UTC.
QString xmpDate(const QDateTime& when);

} // namespace r08
