#pragma once

#include <QObject>
#include "TppBDEPipeline.h"
#include <QPointer>
#include <QString>

namespace r08 {

class TppCustomReport;
class TppGroupHeaderBand;
class TppGroupFooterBand;

// Records that share the value of a field. The group's header prints before
// its first record and its footer after its last one.
class TppGroup : public QObject {
    Q_OBJECT
public:
    explicit TppGroup(TppCustomReport* report);

    TppCustomReport* report() const { return report_; }
    TppGroupHeaderBand* headerBand() const { return header_; }
    TppGroupFooterBand* footerBand() const { return footer_; }

    // The field whose change starts a new group.
    const QString& breakName() const { return breakName_; }
    void setBreakName(const QString& field) { breakName_ = field; }
    // The pipeline of that field; the report's own when not set.
    TppBDEPipeline* dataPipeline() const;
    void setDataPipeline(TppBDEPipeline* pipeline) { dataPipeline_ = pipeline; }

    // Every group after the first starts on a new page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool on) { newPage_ = on; }
    // A group that does not fit where it would start moves whole to the next
    // column or page (once: a group taller than a whole column is split).
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool on) { keepTogether_ = on; }
    // The header prints again at the top of each page (and column) on which
    // the group continues.
    bool reprintOnSubsequentPage() const { return reprintOnSubsequentPage_; }
    void setReprintOnSubsequentPage(bool on) { reprintOnSubsequentPage_ = on; }

private:
    TppCustomReport* report_;
    TppGroupHeaderBand* header_;
    TppGroupFooterBand* footer_;
    QString breakName_;
    QPointer<TppBDEPipeline> dataPipeline_;
    bool newPage_ = false;
    bool keepTogether_ = false;
    bool reprintOnSubsequentPage_ = true;
};

} // namespace r08
