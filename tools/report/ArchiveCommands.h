#pragma once

#include "RunnerOptions.h"

#include <QString>

namespace r08::runner {

// --verify FILE: the archive checked whole (ArchiveReader). Returns what to
// print: the file, its format, the description of its run, its page count,
// its SHA-256 digest and "íntegro". Throws Error naming what does not match
// (nothing of the file's contents is returned then).
QString verifyArchive(const QString& file);

// --from-archive FILE with --pdf and/or --json: the archived pages as they
// are, into a PDF/A-1b file (with the run's description in its metadata)
// and a page-model JSON, each whole or not at all. No database.
void convertArchive(const RunnerOptions& options);

} // namespace r08::runner
