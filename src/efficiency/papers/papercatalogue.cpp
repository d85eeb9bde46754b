/*
 * Builds the per-kind paper catalogues from folders of JSON files. loadPaperFolder reads each
 * *.json file of a folder through readPaperText. A file that cannot be opened, does not read as a
 * paper or repeats a slug is skipped and recorded in loadErrors, and the papers kept are sorted
 * with catalogueOrderLess. builtInCatalogue loads both kinds' resource folders on its first call,
 * and the lookup helpers read from those catalogues.
 */
#include "efficiency/papers/papercatalogue.h"

#include "efficiency/papers/paperorder.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace lekhora::efficiency {

QString paperFolder(PaperKind kind)
{
    // For example, Excel gives ":/papers/excel".
    return QStringLiteral(":/papers/") + kindName(kind);
}

PaperCatalogue loadPaperFolder(const QString& folder, PaperKind kind)
{
    PaperCatalogue catalogue;
    const QDir dir(folder);
    // Files are listed by name, so when two files share a slug the earlier name is kept and the
    // later one is reported.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            catalogue.loadErrors += name + QStringLiteral(": cannot be opened");
            continue;
        }
        PaperReadResult read = readPaperText(file.readAll(), kind);
        if (!read.paper) {
            catalogue.loadErrors += name + QStringLiteral(": ") + read.error;
            continue;
        }
        const bool duplicate = std::any_of(catalogue.papers.begin(), catalogue.papers.end(),
                                           [&](const Paper& p) { return p.slug == read.paper->slug; });
        if (duplicate) {
            catalogue.loadErrors += name + QStringLiteral(": duplicate slug ") + read.paper->slug;
            continue;
        }
        catalogue.papers.push_back(std::move(*read.paper));
    }
    // The duplicate check leaves every slug unique, so catalogueOrderLess's final slug comparison
    // makes the order total.
    std::stable_sort(catalogue.papers.begin(), catalogue.papers.end(), catalogueOrderLess);
    return catalogue;
}

const PaperCatalogue& builtInCatalogue(PaperKind kind)
{
    // Both statics are built on the first call for either kind.
    static const PaperCatalogue word = loadPaperFolder(paperFolder(PaperKind::Word), PaperKind::Word);
    static const PaperCatalogue excel = loadPaperFolder(paperFolder(PaperKind::Excel), PaperKind::Excel);
    return kind == PaperKind::Word ? word : excel;
}

const std::vector<Paper>& builtInPapers(PaperKind kind) { return builtInCatalogue(kind).papers; }

// A linear search; the pointer is into a static vector and stays valid for the run.
const Paper* findPaper(PaperKind kind, const QString& slug)
{
    for (const Paper& p : builtInPapers(kind))
        if (p.slug == slug)
            return &p;
    return nullptr;
}

QStringList builtInSlugs(PaperKind kind)
{
    QStringList slugs;
    for (const Paper& p : builtInPapers(kind))
        slugs += p.slug;
    return slugs;
}

} // namespace lekhora::efficiency
