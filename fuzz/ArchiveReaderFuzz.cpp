// The report archive's reader. Any bytes are read whole or refused with an
// Error, never a crash. Damaged bytes seldom get past the digest, so each
// input is also read "sealed": taken as a header and sections, with the
// length in its header made right and the digest of it all appended, so
// that the sections themselves are fuzzed. Whatever reads back is written
// again, and that archive reads back and writes to the very same bytes.
#include "FuzzSupport.h"

#include "ArchiveFormat.h"
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "Error.h"
#include "PageModel.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

using namespace r08;

QByteArray sealed(QByteArray bytes)
{
    if (bytes.size() >= archive_format::kHeaderBytes)
        qToLittleEndian(quint64(bytes.size() + archive_format::kDigestBytes), bytes.data() + 12);
    return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

void readAndRewrite(const QByteArray& bytes)
{
    ReportArchive archive;
    try {
        archive = readArchive(bytes);
    } catch (const Error&) {
        return;  // refused with a message: what a reader must do
    }
    const QByteArray written = archiveBytes(*archive.pages);
    const ReportArchive again = readArchive(written);
    fuzz::require(again.pages->pageCount() == archive.pages->pageCount(), "a rewritten archive keeps its pages");
    fuzz::require(again.pages->description() == archive.pages->description(),
                  "a rewritten archive keeps its description");
    fuzz::require(archiveBytes(*again.pages) == written, "an archive read back writes the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = r08::fuzz::bytesOf(data, size);
    readAndRewrite(input);
    readAndRewrite(sealed(input));
    return 0;
}
