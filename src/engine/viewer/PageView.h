#pragma once

#include "PageModel.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace r08 {

// The surface inside the viewer's scroll box: one page on a background,
// with dead space around it.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void showPage(std::shared_ptr<const PageModel> model, int pageNo);
    void setScale(double pixelsPerMm, int deadSpace);
    void setColors(const QColor& background, const QColor& page);
    double pixelsPerMm() const { return pixelsPerMm_; }
    // Size of the page in pixels at the current scale.
    QSize pageSizePx() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const PageModel> model_;
    int pageNo_ = 0;
    double pixelsPerMm_ = 1.0;
    int deadSpace_ = 0;
    QColor background_;
    QColor pageColor_;
};

} // namespace r08
