/*
 * The preview is freed by unique_ptr even when ExecuteArchive throws.
 */
#include "ArchiveExport.h"

#include "PreviewForm.h"

#include <memory>

namespace r08::module {

void exportArchive(const QString& fileName)
{
    const auto preview = std::make_unique<TCF_Preview7>();
    preview->ExecuteArchive(fileName);
}

} // namespace r08::module
