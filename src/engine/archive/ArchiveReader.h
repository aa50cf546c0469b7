#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace r08 {

class PageModel;

// A report archive read back: the pages exactly as they were generated,
// with the description of their run (PageModel::description), and the
// digest that closes the file.
struct ReportArchive {
    std::shared_ptr<const PageModel> pages;
    quint32 version = 0;
    QByteArray sha256;
};

// Reads an archive (ArchiveFormat.h). Everything is checked before anything
// is handed out: the signature, the length the header announces, the
// SHA-256 digest over every byte before it, the format version (a newer
// one is refused), then every section and every index its items hold.
// Throws Error naming what is wrong (truncated, altered or damaged, newer,
// not an archive); nothing of a refused file is returned.
ReportArchive readArchive(const QByteArray& bytes);

// The same from a file; the error names the file.
ReportArchive readArchiveFile(const QString& path);

} // namespace r08
