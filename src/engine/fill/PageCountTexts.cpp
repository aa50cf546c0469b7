#include "PageCountTexts.h"

#include "LayoutRules.h"
#include "PageModel.h"
#include "TextMeasurer.h"

namespace r08::engine {

void PageCountTexts::note(int pageIndex, size_t index, bool autoSize)
{
    texts_.push_back(Noted{pageIndex, index, autoSize});
}

void PageCountTexts::truncate(size_t count)
{
    if (count < texts_.size())
        texts_.resize(count);
}

void PageCountTexts::patch(PageModel& model, TextMeasurer& measurer) const
{
    const QString count = QString::number(model.pageCount());
    for (const Noted& noted : texts_) {
        PageItems& items = model.pages().at(size_t(noted.pageIndex)).items;
        Primitive item = items.at(noted.index);
        auto& text = std::get<TextItem>(item);
        text.text.replace(kPageCountMark, count);
        if (noted.autoSize)
            text.box = autoSizedBox(text.box, measurer.width(model.font(text.font), text.text), text.align);
        items.set(noted.index, item);
    }
}

} // namespace r08::engine
