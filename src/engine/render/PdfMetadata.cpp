/*
 * Builds the XMP packet of a PDF/A-1b file as UTF-8 text. pdfaXmpPacket fills a fixed template
 * with Dublin Core entries (format and title always, subject and author only when set), the
 * creator tool, one date for both creation and modification, the producer, and the PDF/A part and
 * conformance. Every caller-given string goes through xmlText, and the date goes through xmpDate.
 */
#include "PdfMetadata.h"

#include <QStringList>

namespace r08 {

namespace {

// Text for an XML element: markup characters escaped, and the control
// characters XML 1.0 cannot hold left out.
QString xmlText(const QString& text)
{
    // Characters below 0x20 other than tab, newline and carriage return are dropped, and then
    // markup is escaped. For example, "A<B" followed by a 0x01 character becomes "A&lt;B".
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            kept.append(c);
    return kept.toHtmlEscaped();
}

QString alternative(const QString& element, const QString& text)
{
    // A language alternative with a single default entry; %1 names both the opening and the
    // closing tag.
    return QStringLiteral("   <%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></%1>\n")
        .arg(element, xmlText(text));
}

} // namespace

QString xmpDate(const QDateTime& when)
{
    // offsetFromUtc is in seconds. An offset of -10800 gives 180 minutes, written as "-03:00". The
    // sign comes from offset and the digits from its absolute value.
    const int offset = when.offsetFromUtc();
    QString text = when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (offset == 0)
        return text + u'Z';
    const int minutes = std::abs(offset) / 60;
    return text + (offset < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString qtPdfProducer() { return QStringLiteral("Qt ") + QLatin1String(qVersion()); }

QByteArray pdfaXmpPacket(const PdfMetadata& metadata, const QDateTime& created, const QString& producer)
{
    // dc:title is written even when the title is empty.
    QString dublinCore = QStringLiteral("   <dc:format>application/pdf</dc:format>\n") + alternative(QStringLiteral("dc:title"), metadata.title);
    if (!metadata.subject.isEmpty())
        dublinCore += alternative(QStringLiteral("dc:description"), metadata.subject);
    if (!metadata.author.isEmpty())
        dublinCore += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                          .arg(xmlText(metadata.author));
    // The same string fills both CreateDate and ModifyDate.
    const QString date = xmpDate(created);
    const QString packet = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "%1"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "   <xmp:CreatorTool>%2</xmp:CreatorTool>\n"
        "   <xmp:CreateDate>%3</xmp:CreateDate>\n"
        "   <xmp:ModifyDate>%3</xmp:ModifyDate>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <pdf:Producer>%4</pdf:Producer>\n"
        "  </rdf:Description>\n"
        "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
        "   <pdfaid:part>1</pdfaid:part>\n"
        "   <pdfaid:conformance>B</pdfaid:conformance>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>")
        .arg(dublinCore, xmlText(metadata.creator), date, xmlText(producer));
    // UTF-8 is the encoding that the BOM character in the xpacket begin attribute stands for.
    return packet.toUtf8();
}

} // namespace r08
