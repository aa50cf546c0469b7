/*
 * Keeps a report's bands in one slot per band kind and its groups in a list, deletes both in the
 * destructor, and works out where the columns start. Bands come in through registerBand, which
 * refuses a second band of the same kind. The typed getters read the slot for their kind and cast
 * it.
 */
#include "TppCustomReport.h"

#include "Error.h"
#include "TppGroup.h"

namespace r08 {

TppCustomReport::TppCustomReport(QObject* parent) : QObject(parent) {}

TppCustomReport::~TppCustomReport()
{
    // Bands and groups are Qt children; delete them while the report's own
    // lists still exist.
    for (TppBand*& band : bands_) {
        delete band;
        // Clearing the slot keeps bands_ free of dangling pointers while the other bands are
        // deleted.
        band = nullptr;
    }
    // Moving the list out first leaves groups_ empty while the groups are deleted.
    auto groups = std::move(groups_);
    for (TppGroup* group : groups)
        delete group;
}

void TppCustomReport::registerBand(TppBand* band)
{
    // The band's kind picks its slot in the nine-slot array.
    TppBand*& slot = bands_[static_cast<size_t>(band->kind())];
    if (slot)
        throw Error(QStringLiteral("O relatório '%1' já tem uma faixa deste tipo ('%2').")
                        .arg(objectName(), slot->objectName()));
    slot = band;
}

TppBand* TppCustomReport::band(BandKind kind) const { return bands_[static_cast<size_t>(kind)]; }

TppTitleBand* TppCustomReport::titleBand() const
{
    return static_cast<TppTitleBand*>(band(BandKind::Title));
}

TppHeaderBand* TppCustomReport::headerBand() const
{
    return static_cast<TppHeaderBand*>(band(BandKind::Header));
}

TppColumnHeaderBand* TppCustomReport::columnHeaderBand() const
{
    return static_cast<TppColumnHeaderBand*>(band(BandKind::ColumnHeader));
}

TppDetailBand* TppCustomReport::detailBand() const
{
    return static_cast<TppDetailBand*>(band(BandKind::Detail));
}

TppColumnFooterBand* TppCustomReport::columnFooterBand() const
{
    return static_cast<TppColumnFooterBand*>(band(BandKind::ColumnFooter));
}

TppFooterBand* TppCustomReport::footerBand() const
{
    return static_cast<TppFooterBand*>(band(BandKind::Footer));
}

TppSummaryBand* TppCustomReport::summaryBand() const
{
    return static_cast<TppSummaryBand*>(band(BandKind::Summary));
}

void TppCustomReport::setColumns(int columns)
{
    if (columns < 1)
        throw Error(QStringLiteral("Número de colunas inválido: %1").arg(columns));
    columns_ = columns;
}

std::vector<double> TppCustomReport::effectiveColumnLefts() const
{
    if (!columnPositions_.empty()) {
        std::vector<double> lefts(columnPositions_.begin(), columnPositions_.end());
        // Missing positions repeat the last one given, and extra positions are dropped: with 3
        // columns and positions {10}, the lefts are {10, 10, 10}.
        lefts.resize(static_cast<size_t>(columns_), lefts.back());
        return lefts;
    }
    if (columns_ == 1)
        return {0.0};
    std::vector<double> lefts;
    // For example, a left margin of 6.35, a column width of 60 and 3 columns give 6.35, 66.35 and
    // 126.35.
    for (int i = 0; i < columns_; ++i)
        lefts.push_back(printerSetup_.marginLeft() + i * columnWidth_);
    return lefts;
}

} // namespace r08
