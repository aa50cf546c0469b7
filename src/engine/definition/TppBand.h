#pragma once

#include "TppComponent.h"

namespace r08 {

class TppCustomReport;
class TppGroup;

enum class BandKind {
    Title,
    Header,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    ColumnFooter,
    Footer,
    Summary,
};

enum TppPrintHeight { phStatic, phDynamic };

// A horizontal strip of a report, printed as a whole each time its moment
// comes (once per page, per record, per group break...). A dynamic band
// grows with its stretching contents; its height is then the minimum.
class TppBand : public QObject, public TppContainer {
    Q_OBJECT
public:
    ~TppBand() override;

    BandKind kind() const { return kind_; }
    TppCustomReport* report() const { return report_; }

    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    TppPrintHeight printHeight() const { return printHeight_; }
    void setPrintHeight(TppPrintHeight printHeight) { printHeight_ = printHeight; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Fires each time the band is about to be laid out.
    const TNotifyEvent& beforePrint() const { return beforePrint_; }
    void setBeforePrint(TNotifyEvent handler) { beforePrint_ = std::move(handler); }
    void fireBeforePrint();

    TppBand* band() override { return this; }
    QObject* containerObject() override { return this; }

protected:
    TppBand(TppCustomReport* report, BandKind kind, QObject* parent = nullptr);

private:
    TppCustomReport* report_;
    BandKind kind_;
    double height_ = 0;
    TppPrintHeight printHeight_ = phStatic;
    bool visible_ = true;
    TNotifyEvent beforePrint_;
};

// Once, before everything else of its report.
class TppTitleBand : public TppBand {
    Q_OBJECT
public:
    explicit TppTitleBand(TppCustomReport* report);
};

// At the top of every page.
class TppHeaderBand : public TppBand {
    Q_OBJECT
public:
    explicit TppHeaderBand(TppCustomReport* report);
};

// At the top of every column.
class TppColumnHeaderBand : public TppBand {
    Q_OBJECT
public:
    explicit TppColumnHeaderBand(TppCustomReport* report);
};

// Once per record.
class TppDetailBand : public TppBand {
    Q_OBJECT
public:
    explicit TppDetailBand(TppCustomReport* report);
};

// At the bottom of every column (right after its last row unless aligned to
// the bottom of the column).
class TppColumnFooterBand : public TppBand {
    Q_OBJECT
public:
    explicit TppColumnFooterBand(TppCustomReport* report);
    bool alignToBottom() const { return alignToBottom_; }
    void setAlignToBottom(bool on) { alignToBottom_ = on; }

private:
    bool alignToBottom_ = false;
};

// At the bottom of every page; its space is kept free on every page.
class TppFooterBand : public TppBand {
    Q_OBJECT
public:
    explicit TppFooterBand(TppCustomReport* report);
};

// Once, after the last record.
class TppSummaryBand : public TppBand {
    Q_OBJECT
public:
    explicit TppSummaryBand(TppCustomReport* report);
    // Starts on a page of its own.
    bool newPage() const { return newPage_; }
    void setNewPage(bool on) { newPage_ = on; }

private:
    bool newPage_ = false;
};

// Bands of a group: owned by the group, laid out by its report.
class TppGroupHeaderBand : public TppBand {
    Q_OBJECT
public:
    explicit TppGroupHeaderBand(TppGroup* group);
    TppGroup* group() const { return group_; }

private:
    TppGroup* group_;
};

class TppGroupFooterBand : public TppBand {
    Q_OBJECT
public:
    explicit TppGroupFooterBand(TppGroup* group);
    TppGroup* group() const { return group_; }

private:
    TppGroup* group_;
};

} // namespace r08
