#pragma once

#include "Error.h"
#include "PageModel.h"
#include "PrintQString.h"
#include "ReportRun.h"
#include "SampleData.h"
#include "TppChildReport.h"
#include "TppDBCalc.h"
#include "TppDBMemo.h"
#include "TppDBText.h"
#include "TppGroup.h"
#include "TppImage.h"
#include "TppLabel.h"
#include "TppLine.h"
#include "TppRegion.h"
#include "TppReport.h"
#include "TppShape.h"
#include "TppSubReport.h"
#include "TppSystemVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace r08::test {


// Positions are checked to 0.1 mm.
inline constexpr double kTolerance = 0.05;

// A report on a small page that makes positions easy to follow:
// 200 x 100 mm, margins 10 mm, so the body runs from y 10 to 90 (less the
// page footer's height when there is one) and x starts at 10.
class ReportFixture : public ::testing::Test {
protected:
    ReportFixture();

    // An in-memory table: `fields` are "NAME:type" with type i (integer),
    // d (double), s (text), t (date), dt (date and time).
    sample::Table table(const QString& name, const QStringList& fields, const std::vector<Record>& rows);

    TppLabel* label(TppContainer* parent, const QString& name, const QString& caption, double left, double top,
                    double width = 30, double height = 4);
    TppDBText* dbText(TppContainer* parent, const QString& name, TppBDEPipeline* pipeline, const QString& field,
                      double left, double top, double width = 30, double height = 4);
    TppShape* box(TppContainer* parent, const QString& name, double left, double top, double width, double height);
    template<class Band>
    Band* band(TppCustomReport* report, const QString& name, double height, bool dynamic = false)
    {
        auto* b = new Band(report);
        b->setObjectName(name);
        b->setHeight(height);
        b->setPrintHeight(dynamic ? phDynamic : phStatic);
        return b;
    }
    TppGroup* group(TppCustomReport* report, const QString& name, const QString& breakField, double headerHeight,
                    double footerHeight = 0);
    TppSubReport* subReport(TppContainer* parent, const QString& name, double left, double top, double width,
                            double height, TppBDEPipeline* pipeline);

    // Keeps the pages alive until the next generation, so that
    // generate()->page(n) may be held by reference.
    std::shared_ptr<const PageModel> generate()
    {
        last = ReportRun(*report).finish();
        return last;
    }

    // No run of the report is left under way after a failure: another one
    // may start (and fail as the report does, but not as busy).
    void expectNoRunLeft()
    {
        try {
            ReportRun(*report).finish();
        } catch (const Error& e) {
            EXPECT_NE(e.message(), QStringLiteral("O relatório já está sendo gerado."));
        }
    }

    // The message of the Error that call throws, or nothing.
    static QString errorOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }

    QObject owner;
    TppReport* report;
    std::shared_ptr<const PageModel> last;
};

// addHiddenRegion's label: its name and caption.
inline const QString kHiddenText = QStringLiteral("ppTextoOculto");
inline const QString kHiddenCaption = QStringLiteral("NÃO DEVE APARECER");

// Adds a switched-off region to `parent`, holding the label kHiddenText:
// nothing inside it may print.
TppRegion* addHiddenRegion(TppContainer* parent);

// Texts a printable made on a page, in drawing order.
QStringList textsOn(const Page& page, const QString& source);
// The y of every text a printable made on a page, in drawing order.
std::vector<double> topsOn(const Page& page, const QString& source);
// Fails when any primitive of the page other than those of `footerSources`
// reaches below `limit`.
void expectAbove(const Page& page, double limit, const QStringList& footerSources);

} // namespace r08::test
