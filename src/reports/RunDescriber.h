#pragma once

#include "RunDescription.h"

namespace r08 {

class PageModel;
class TF_RMapeamentoCamaraResfriamentoV6;

// What a run of the report window was, for the pages it printed and so for
// an archive or a PDF made of them: the filters as the user set them (the
// memos' lines exactly as typed), the company and database user of the
// session, the moment of emission printed on the pages, the module's
// version and the page count. The database user is also the author.
RunDescription describeRun(const TF_RMapeamentoCamaraResfriamentoV6& window, const PageModel& pages);

} // namespace r08
