#pragma once

#include <QChar>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

namespace r08 {

class PageModel;
class TextMeasurer;

// Stands for the final page count inside texts until the last page is known.
inline constexpr QChar kPageCountMark = QChar(0xE000);

// The texts of the pages being filled that show the page count ("Página 2
// de 9"): the fill notes each one as it adds it to a page, and patches them
// all once the last page is known.
class PageCountTexts {
public:
    // The text at `index` among the items of page `pageIndex` holds
    // kPageCountMark; an auto-sized one takes its width from its text.
    void note(int pageIndex, size_t index, bool autoSize);

    // The items of a page that show the page count.
    std::vector<size_t> itemsOn(int pageIndex) const;

    // How many are noted; truncate() forgets those noted after the first
    // `count` (their texts were removed from the page).
    size_t size() const { return texts_.size(); }
    void truncate(size_t count);

    // Writes the model's page count into every noted text; auto-sized ones
    // are measured again and keep the edge their alignment fixes.
    void patch(PageModel& model, TextMeasurer& measurer);
    // The same for the texts of one complete page, with the pages known so
    // far; patch() writes the final count over them later.
    void patchPage(PageModel& model, TextMeasurer& measurer, int pageIndex, int count);

private:
    struct Noted {
        int pageIndex;
        size_t index;
        bool autoSize;
        bool saved = false;  // the text and box as filled, once patched
        QString text;
        QRectF box;
    };

    void patchText(PageModel& model, TextMeasurer& measurer, Noted& noted, const QString& count);

    std::vector<Noted> texts_;
};

} // namespace r08
