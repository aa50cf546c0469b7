/*
 * Prints the chamber report's layout over generated rows, doing without a database what the report
 * window does while printing. The constructor makes the rows, then seven in-memory datasets whose
 * columns come from those rows (the chamber datasets from the first chamber, since all chambers
 * share columns). It gives their sources to ReportLayout, loads the day and summary datasets, and
 * hooks four BeforePrint events. While printing, the report's start resets captions and counters,
 * each group header loads its chamber if it is not already loaded, each detail row picks its
 * colours, and the summary band reloads the legends.
 */
#include "SampleReport.h"

#include "Field.h"
#include "ReportLayout.h"
#include "TppBand.h"
#include "TppDBText.h"
#include "TppImage.h"
#include "TppLabel.h"
#include "TppReport.h"
#include "TppShape.h"

#include <QPainter>

namespace r08::sample {

namespace {

// A logo drawn here, so that the sample needs no file.
QImage sampleLogo()
{
    // A blue disc on the left, with "R08" in bold beside it.
    QImage image(240, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 80, 140));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 74, 74));
    p.setPen(QColor(20, 80, 140));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(92, 0, 148, 90), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("R08"));
    return image;
}

} // namespace

// Members are built in declaration order: rows_ exists before the datasets read its field
// definitions, and every source exists before layout_ takes them.
SampleReport::SampleReport(const SampleSize& size, QObject* parent)
    : QObject(parent)
    , rows_(makeSampleRows(size))
    , relatorio_(makeDataSet(this, QStringLiteral("cds_Relatorio"), rows_.relatorio.fieldDefs))
    , classificado_(
          makeDataSet(this, QStringLiteral("cds_classificado"), rows_.chambers.front().classificado.fieldDefs))
    , lotes_(makeDataSet(this, QStringLiteral("cds_lotes"), rows_.chambers.front().lotes.fieldDefs))
    , resumo_(makeDataSet(this, QStringLiteral("cds_Resumo"), rows_.resumo.fieldDefs))
    , legenda_(makeDataSet(this, QStringLiteral("cds_Legenda"), rows_.legenda.fieldDefs))
    , legendaAnomalias_(makeDataSet(this, QStringLiteral("cds_LegendaAnomalias"), rows_.legendaAnomalias.fieldDefs))
    , conformePara_(makeDataSet(this, QStringLiteral("cds_ConformePara"), rows_.conformePara.fieldDefs))
    , layout_(new ReportLayout({relatorio_.source, classificado_.source, resumo_.source, lotes_.source,
                                legenda_.source, legendaAnomalias_.source, conformePara_.source},
                               this))
{
    // What the report window opens before it prints.
    relatorio_.dataSet->loadRows(rows_.relatorio);
    // The chamber and legend datasets stay empty until their bands' events fill them.
    resumo_.dataSet->loadRows(rows_.resumo);
    layout_->ppImage2->setPicture(sampleLogo());
    bindBandEvents();
}

TppReport* SampleReport::report() const { return layout_->ppRel; }

void SampleReport::bindBandEvents()
{
    // Each handler captures this, so the SampleReport must outlive every print of its report.
    layout_->ppRel->setBeforePrint([this](QObject*) { startRun(); });
    layout_->ppGroupHeaderBand2->setBeforePrint([this](QObject*) { loadChamber(); });
    layout_->ppDetailBand6->setBeforePrint([this](QObject*) { colourRow(); });
    layout_->ppSummaryBand5->setBeforePrint([this](QObject*) { refillLegends(); });
}

// The day is shown whole, side by side.
void SampleReport::startRun()
{
    layout_->setFilterCaptions(QStringLiteral("<Todas>"), QStringLiteral("<Todas>"));
    layout_->setCountCaption(true);
    // 0 matches no chamber (ids start at 101), so the first header of a new run always loads, even
    // for the chamber the last run ended on.
    loadedCamara_ = 0;
    sectionLoads_ = 0;
}

// A header reprinted on a continuation page finds its chamber loaded.
void SampleReport::loadChamber()
{
    // The chamber of the Q_Relatorio row the group is printing.
    const int camara = relatorio_.dataSet->fieldByName(QStringLiteral("ID_CAMARA")).asInteger();
    // Skipping the reload makes sectionLoads count chambers, not headers: 4 with the defaults,
    // however many pages each chamber spans.
    if (camara == loadedCamara_)
        return;
    const auto chamber = std::find_if(rows_.chambers.begin(), rows_.chambers.end(),
                                      [camara](const ChamberRows& c) { return c.idCamara == camara; });
    lotes_.dataSet->loadRows(chamber->lotes);
    classificado_.dataSet->loadRows(chamber->classificado);
    loadedCamara_ = camara;
    ++sectionLoads_;
}

// A side sent to rendering shows its reason white on red.
void SampleReport::colourRow()
{
    // GRAXARIA is only ever 1.0 or 0.0, so the exact comparison is enough.
    layout_->markRenderingRow(classificado_.dataSet->fieldByName(QStringLiteral("GRAXARIA")).asFloat() == 1.0);
}

void SampleReport::refillLegends()
{
    // Reloaded on each summary, so every run prints the legends in full.
    legenda_.dataSet->loadRows(rows_.legenda);
    legendaAnomalias_.dataSet->loadRows(rows_.legendaAnomalias);
    conformePara_.dataSet->loadRows(rows_.conformePara);
}

} // namespace r08::sample
