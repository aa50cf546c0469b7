/*
 * Test harness for the report window. SetUp redirects messages into messages_ and opens a shown
 * window. setFilters picks the production line by its row in the window's line dataset, then fills
 * the date, the three memos and the two check boxes. print attaches a LastWholeRun to the report,
 * points the report at a PDF file, clicks print and returns the pages of the last whole run, or
 * null. The free helpers read a page model back as text lists or page numbers, and setCompanyLogo
 * writes a logo straight into the database.
 */
#include "ReportWindow.h"

#include "ClientDataSet.h"
#include "DBLookupComboBox.h"
#include "DateEdit.h"
#include "Field.h"
#include "PrintDestination.h"
#include "ReportRun.h"
#include "TppReport.h"
#include "SpeedButton.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace r08::test {

void ReportWindowTest::SetUp()
{
    ReportSession::SetUp();
    // The sink in place before the test is kept so TearDown can put it back; until then every
    // message text goes into messages_.
    previousSink_ = setMessageSink([this](MessageKind, const QString& text) { messages_ << text; });
    reopenWindow();
}

void ReportWindowTest::TearDown()
{
    // The window goes first, while the session opened in SetUp and the capturing sink still exist.
    window_.reset();
    setMessageSink(std::move(previousSink_));
    ReportSession::TearDown();
}

void ReportWindowTest::reopenWindow()
{
    window_ = std::make_unique<TF_RMapeamentoCamaraResfriamentoV6>();
    window_->show();
    // Lets the work queued by show() run before a test touches the controls.
    QApplication::processEvents();
}

void ReportWindowTest::setFilters(const Filters& filters) { setFilters(*window_, filters); }

void ReportWindowTest::setFilters(TF_RMapeamentoCamaraResfriamentoV6& window, const Filters& filters)
{
    TClientDataSet& lines = *window.cds_LinhaProducao;
    int row = 0;
    // Finds the row index of the wanted line id. If no record matches, row ends equal to
    // recordCount and the assertion below fails; ASSERT returns from this function only, so the
    // caller goes on with the filters unset.
    for (lines.first(); !lines.eof(); lines.next(), ++row) {
        if (lines.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).asInteger() == filters.line)
            break;
    }
    ASSERT_LT(row, lines.recordCount()) << "line " << filters.line << " is not in the list";
    // The pick is by list position, not by id; processEvents lets the pick take effect before the
    // other fields are typed.
    window.DBLookupComboBoxLinha->pickFromList(row);
    QApplication::processEvents();
    window.cxDateEditDataAbate->setText(filters.date);
    // One entry per memo line: {"UE", "CHN"} becomes "UE\nCHN".
    window.edtDestinos->setPlainText(filters.destinos.join(u'\n'));
    window.edtLote->setPlainText(filters.lotes.join(u'\n'));
    window.edtCamara->setPlainText(filters.camaras.join(u'\n'));
    window.chkExibirConformePara->setChecked(filters.conformePara);
    window.chkExibirAssinatura->setChecked(filters.assinaturas);
}

LastWholeRun::LastWholeRun(TppReport& report)
{
    // Every run the report starts gets a finished hook, but only whole runs overwrite pages_.
    // Using context_ as the connection context drops both connections when this object is
    // destroyed.
    QObject::connect(&report, &TppReport::runStarted, &context_, [this](ReportRun* run) {
        QObject::connect(run, &ReportRun::finished, &context_, [this, run] {
            if (run->isWhole())
                pages_ = run->pages();
        });
    });
}

std::shared_ptr<const PageModel> ReportWindowTest::print() { return print(*window_, pdfPath()); }

std::shared_ptr<const PageModel> ReportWindowTest::print(TF_RMapeamentoCamaraResfriamentoV6& window,
                                                                 const QString& pdf)
{
    // Built before the click so the run the click starts is caught; it is destroyed on return,
    // ending its connections.
    const LastWholeRun printed(*window.ppRel);
    window.ppRel->setPrintDestination(PrintDestination::pdfFile(pdf));
    window.B_Imprime->click();
    // pages_ is set only if the run finished while events were processed here; otherwise the
    // result is null.
    QApplication::processEvents();
    return printed.pages();
}

std::shared_ptr<const PageModel> ReportWindowTest::printReport(const Filters& filters)
{
    setFilters(filters);
    auto pages = print();
    // EXPECT rather than ASSERT, so the pages are still returned to the caller.
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
    EXPECT_NE(pages, nullptr);
    return pages;
}

void setCompanyLogo(int company, const QImage& logo)
{
    // The SQL literal NULL clears the column when the image is null.
    QString value = QStringLiteral("NULL");
    if (!logo.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "BMP");
        // The BMP bytes become a hex bytea literal such as '\x424d...'.
        value = QStringLiteral("'\\x%1'").arg(QString::fromLatin1(bytes.toHex()));
    }
    fixtureDatabase().execAsAdmin(
        QStringLiteral("UPDATE zelmo_fis.empresa SET logotipo = %1 WHERE codigo_empresa = %2").arg(value).arg(company));
}

int distinct(const QStringList& texts)
{
    // removeDuplicates works in place, so it runs on a copy.
    QStringList copy = texts;
    copy.removeDuplicates();
    return int(copy.size());
}

QStringList fingerprint(const PageModel& model)
{
    QStringList lines;
    for (const Page& page : model.pages()) {
        for (const Primitive& primitive : page.items) {
            const auto* text = std::get_if<TextItem>(&primitive);
            // Only text primitives count, and texts from ppSystemVariable2 are left out.
            if (!text || text->source == u"ppSystemVariable2")
                continue;
            // Positions are rounded to two decimals, so 12.3456 becomes "12.35".
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(page.number)
                         .arg(text->source, text->text)
                         .arg(text->box.left(), 0, 'f', 2)
                         .arg(text->box.top(), 0, 'f', 2);
        }
    }
    return lines;
}

QStringList textsOn(const Page& page, const QString& source)
{
    QStringList texts;
    for (const auto& item : textsOf(page, source))
        texts << item->text;
    return texts;
}

std::vector<int> pagesWith(const PageModel& model, const QString& source)
{
    std::vector<int> pages;
    for (const Page& page : model.pages()) {
        // Any one kind of primitive from the source marks the page, and each page is listed at
        // most once.
        const bool found = findText(page, source) || findBox(page, source)
                           || findLine(page, source) || findImage(page, source);
        if (found)
            pages.push_back(page.number);
    }
    return pages;
}

QStringList allTexts(const PageModel& model, const QString& source)
{
    QStringList texts;
    for (const Page& page : model.pages())
        texts << textsOn(page, source);
    return texts;
}

} // namespace r08::test
