#pragma once

#include "MessageBoxes.h"
#include "PageModel.h"
#include "RMapeamentoCamaraResfriamentoV6.h"
#include "ReportSession.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace r08::test {

// What a user sets in the report window before a run.
struct Filters {
    int line = 1;
    QString date = QStringLiteral("10/05/2024");
    QStringList destinos;
    QStringList lotes;
    QStringList camaras;
    bool conformePara = true;
    bool assinaturas = false;
};

// The pages of the last run of a report that ended whole (a preview's or
// a print's), while it lives.
class LastWholeRun {
public:
    explicit LastWholeRun(TppReport& report);
    std::shared_ptr<const PageModel> pages() const { return pages_; }

private:
    QObject context_;
    std::shared_ptr<const PageModel> pages_;
};

// The report window over the fixture's database, shown offscreen, with its
// message boxes caught (messages_) instead of shown.

class ReportWindowTest : public ReportSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window (the logo is read once per window); shown, so that it
    // loads its lines and switches.
    void reopenWindow();
    // Chooses the line from the opened list, then types the rest.
    void setFilters(const Filters& filters);
    void setFilters(TF_RMapeamentoCamaraResfriamentoV6& window, const Filters& filters);
    // Clicks print with a PDF file as the printer; the pages printed, or
    // null when nothing was printed.
    std::shared_ptr<const PageModel> print();
    std::shared_ptr<const PageModel> print(TF_RMapeamentoCamaraResfriamentoV6& window, const QString& pdf);
    // setFilters, then print; fails the test on any message.
    std::shared_ptr<const PageModel> printReport(const Filters& filters);
    QString pdfPath() const { return dir_.filePath(QStringLiteral("r08.pdf")); }

    std::unique_ptr<TF_RMapeamentoCamaraResfriamentoV6> window_;
    QStringList messages_;

private:
    QTemporaryDir dir_;
    MessageSink previousSink_;
};

// Stores a company's logo as a bitmap (a null image removes it).
void setCompanyLogo(int company, const QImage& logo);
// How many different texts a list holds.
int distinct(const QStringList& texts);

// What a report shows, page by page, without the moment it was printed:
// one line per text (page, printable, text, position).
QStringList fingerprint(const PageModel& model);

// Texts a printable made on a page, in drawing order.
QStringList textsOn(const Page& page, const QString& source);
// Pages on which a printable printed something.
std::vector<int> pagesWith(const PageModel& model, const QString& source);
// Every text of a printable on every page.
QStringList allTexts(const PageModel& model, const QString& source);

} // namespace r08::test
