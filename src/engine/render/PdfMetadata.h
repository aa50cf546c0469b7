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
// with the information dictionary that Qt writes: the same title, creator
// (as xmp:CreatorTool), producer ("Qt" and its version) and creation date.
QByteArray pdfaXmpPacket(const PdfMetadata& metadata, const QDateTime& created);

} // namespace r08
