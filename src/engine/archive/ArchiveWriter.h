#pragma once

#include <QByteArray>

#include <functional>

namespace r08 {

class PageModel;

// The archive of a whole report (ArchiveFormat.h): its description, its
// shared fonts, styles, names, texts and pictures, and its pages as they
// are held in memory, closed by the SHA-256 digest of all that. The same
// pages always give the same bytes.
//
// Calls pageWritten(page, lastPage) as each page goes in. Throws Error when
// the pages are incomplete (a generation that was stopped) or too big for
// the format.
QByteArray archiveBytes(const PageModel& pages, const std::function<void(int page, int lastPage)>& pageWritten = {});

} // namespace r08
