/*
 * Stops a fill whose pages stop advancing through the walked pipelines.
 */
#include "ProgressGuard.h"

#include "Error.h"
#include "TppBDEPipeline.h"

namespace r08 {

void ProgressGuard::pageEnded(int pageNumber)
{
    // A place pairs each walked pipeline's pointer with its record number, using -1 for a null
    // pipeline.
    std::vector<long long> place;
    place.reserve(walking_.size() * 2);
    for (const TppBDEPipeline* pipeline : walking_) {
        place.push_back(reinterpret_cast<long long>(pipeline));
        place.push_back(pipeline ? pipeline->recNo() : -1);
    }
    // A place never seen before ends any stalled run.
    if (placesSeen_.insert(std::move(place)).second) {
        stalledPages_ = 0;
        return;
    }
    // With the limit of 200, the 200th repeated place in a row throws.
    if (++stalledPages_ < kStalledPagesAllowed)
        return;
    throw Error(QStringLiteral("A geração do relatório '%1' foi interrompida na página %2: as últimas %3 páginas "
                               "não avançaram nos dados (um evento recarrega os dados a cada página?).")
                    .arg(reportName_)
                    .arg(pageNumber)
                    .arg(stalledPages_));
}

} // namespace r08
