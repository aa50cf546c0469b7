/*
 * Notes page-count texts as they are added to pages and rewrites them with a count. The first
 * patch saves each text and box as filled, so every later patch replaces the mark in that saved
 * text. patchPage may run once per page as the fill proceeds; patch then writes the final count.
 */
#include "PageCountTexts.h"

#include "ItemPlacement.h"
#include "PageModel.h"
#include "TextMeasurer.h"

namespace r08 {

void PageCountTexts::note(int pageIndex, size_t index, bool autoSize)
{
    texts_.push_back(Noted{pageIndex, index, autoSize, false, {}, {}});
}

std::vector<size_t> PageCountTexts::itemsOn(int pageIndex) const
{
    std::vector<size_t> items;
    for (const Noted& noted : texts_)
        if (noted.pageIndex == pageIndex)
            items.push_back(noted.index);
    return items;
}

void PageCountTexts::truncate(size_t count)
{
    // Only ever shrinks; a larger count leaves the list as it is.
    if (count < texts_.size())
        texts_.resize(count);
}

void PageCountTexts::patch(PageModel& model, TextMeasurer& measurer)
{
    const QString count = QString::number(model.pageCount());
    for (Noted& noted : texts_)
        patchText(model, measurer, noted, count);
}

void PageCountTexts::patchPage(PageModel& model, TextMeasurer& measurer, int pageIndex, int count)
{
    // A page's texts are noted while it is the page being filled: the last ones.
    const QString text = QString::number(count);
    // Walks back from the newest and stops at the first text of another page.
    for (auto noted = texts_.rbegin(); noted != texts_.rend() && noted->pageIndex == pageIndex; ++noted)
        patchText(model, measurer, *noted, text);
}

void PageCountTexts::patchText(PageModel& model, TextMeasurer& measurer, Noted& noted, const QString& count)
{
    PageItems& items = model.pages().at(size_t(noted.pageIndex)).items;
    // A copy, edited and written back with set().
    Primitive item = items.at(noted.index);
    auto& text = std::get<TextItem>(item);
    // Once the mark is replaced it is gone from the page's text, so the text as filled is kept for
    // later patches.
    if (!noted.saved) {
        noted.text = text.text;
        noted.box = text.box;
        noted.saved = true;
    }
    text.text = QString(noted.text).replace(kPageCountMark, count);
    // Measured from the new text and anchored on the saved box, so a right-aligned text keeps its
    // right edge as the count widens.
    if (noted.autoSize)
        text.box = autoSizedBox(noted.box, measurer.width(model.font(text.font), text.text), text.align);
    items.set(noted.index, item);
}

} // namespace r08
