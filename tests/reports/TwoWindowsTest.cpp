// Two report windows of one host share one database session and its
// staging rows: while one window's run is under way (its preview included),
// the other can stage nothing, so neither ever prints the other's filters or
// legends.
#include "ReportWindow.h"

#include "PreviewForm.h"
#include "TppViewer.h"
#include "PrintDestination.h"
#include "SessionWork.h"
#include "SpeedButton.h"
#include "TppReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace r08::test {

namespace {

bool waitForPreview()
{
    QElapsedTimer waited;
    waited.start();
    while (!(CF_Preview7 && CF_Preview7->Executed) && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return CF_Preview7 && CF_Preview7->Executed;
}

} // namespace

class TwoWindowsTest : public ReportWindowTest {};

TEST_F(TwoWindowsTest, aRunOfOneWindowNeverReadsTheOthersStagedFilters)
{
    TF_RMapeamentoCamaraResfriamentoV6& first = *window_;
    auto second = std::make_unique<TF_RMapeamentoCamaraResfriamentoV6>();
    second->show();
    QApplication::processEvents();

    // Chambers 1 and 2 hold sides for CHN: printing again from the preview
    // reloads the first chamber, with whatever destinations are staged then.
    Filters china;
    china.destinos = {QStringLiteral("CHN")};
    setFilters(first, china);
    Filters internal;
    internal.destinos = {QStringLiteral("MI")};
    setFilters(*second, internal);

    const QString firstPdf = pdfPath();
    const QString secondPdf = pdfPath() + QStringLiteral(".second.pdf");
    first.ppRel->setPrintDestination(PrintDestination::pdfFile(firstPdf));
    std::shared_ptr<const PageModel> secondDuringPreview;
    QStringList previewed;
    // While the first window previews, the second tries a run of its own
    // (as far as the event loop lets anything run); then the first prints
    // from its preview.
    QTimer::singleShot(0, [&] {
        if (!waitForPreview())
            return;
        previewed = fingerprint(*CF_Preview7->ppViewer1->pages());
        secondDuringPreview = print(*second, secondPdf);
        CF_Preview7->B_Imprime->click();
        CF_Preview7->close();
    });
    const LastWholeRun printedRun(*first.ppRel);
    first.B_Visualiza->click();

    EXPECT_EQ(secondDuringPreview, nullptr);
    EXPECT_EQ(messages_, QStringList{SessionWork::busyMessage()});
    const auto printed = printedRun.pages();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(distinct(allTexts(*printed, QStringLiteral("ppDBText20"))), 2);
    EXPECT_EQ(fingerprint(*printed), previewed);

    // Once the first run is over, the second window runs with its own filters.
    messages_.clear();
    const auto second_ = print(*second, secondPdf);
    ASSERT_NE(second_, nullptr) << messages_.join(u'\n').toStdString();
    EXPECT_EQ(allTexts(*second_, QStringLiteral("pplblProcedencia")).value(0), QStringLiteral("MI"));
    EXPECT_NE(fingerprint(*second_), previewed);
}

} // namespace r08::test
