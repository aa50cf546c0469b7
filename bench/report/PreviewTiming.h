#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace r08 {
class TF_RMapeamentoCamaraResfriamentoV6;
}

namespace r08::runner {
class ReportRunner;
}

namespace r08::bench {

// One preview of the report as a user gets it: the report window (offscreen),
// "Visualiza" clicked, the preview window open until the pages are filled
// and page 1 is painted, then closed.
struct PreviewFigures {
    int pages = 0;
    // From the click: page 1 painted in the preview; the last page filled.
    double firstPageMs = 0;
    double wholeMs = 0;
    // The time the band logic waited for the chambers' lots and sides, from
    // the chamber's header asking for them to both datasets being open.
    double chamberWaitMs = 0;
    // The chambers loaded, in order (their ID_CAMARA).
    std::vector<int> chambers;
    // What the page model holds, in bytes.
    double pageModelBytes = 0;
};

// A report window on one day of one database, kept between previews as a
// user's window is.
class PreviewRun {
public:
    // `settingsFile` as r08-report reads it; line 1 on `day` (dd/mm/yyyy);
    // the chamber list given (empty: every chamber).
    PreviewRun(const QString& settingsFile, const QString& day, const QStringList& camaras);
    ~PreviewRun();

    PreviewFigures preview();

private:
    std::unique_ptr<runner::ReportRunner> runner_;
    TF_RMapeamentoCamaraResfriamentoV6* window_ = nullptr;
};

} // namespace r08::bench
