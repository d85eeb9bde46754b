/*
 * Keeps formula results current by building a dependency graph once per set of formulas, then
 * evaluating the formulas that need it in rank order. buildGraph numbers formula cells in
 * CellStore::forEach order. It links each formula to the single cells it reads and to shared range
 * nodes. rankFormulas then orders strongly connected components so that precedents get lower ranks
 * and cycles are flagged. recalculateAll and recalculateChanged first call graphMatches and
 * rebuild only when formula texts, their positions or the defined names differ. They then pass
 * formula ids to evaluate, which writes changed values back into the store. The parse cache is
 * shared across calls and pruned on each rebuild.
 */
#include "efficiency/sheet/recalculator.h"

#include "efficiency/sheet/dateserial.h"

#include <algorithm>

namespace lekhora::sheet {

namespace {

// Packs the four bounds into one 64-bit key, with right in the low ten bits, bottom and left in
// the next ten each, and top above them, so repeated reads of the same range map to one range
// node.
quint64 rectKey(const CellRect& r)
{
    return (quint64(r.top) << 30) | (quint64(r.left) << 20) | (quint64(r.bottom) << 10) | quint64(r.right);
}

// Resolves a defined name to the range it stands for, or nullopt if the name is absent or its text
// does not parse; "$A$1:$B$3" becomes "A1:B3" before parsing.
std::optional<CellRect> nameRect(const DefinedNames& names, const QString& name)
{
    auto it = names.constFind(name);
    if (it == names.constEnd())
        return std::nullopt;
    QString ref = *it;
    ref.remove(u'$');
    return parseRange(ref.trimmed());
}

} // namespace

double currentSerial(const std::optional<QDateTime>& now)
{
    // A supplied time takes precedence, which lets callers pin NOW and TODAY to a fixed moment.
    return serialFromLocal(now ? *now : QDateTime::currentDateTime());
}

// Non-object settings, a missing or non-object "definedNames" entry, and non-string values all
// yield no names. Keys are upper-cased so that lookups match the upper-case names formulas use.
DefinedNames definedNamesFrom(const nlohmann::ordered_json& settings)
{
    DefinedNames names;
    if (!settings.is_object())
        return names;
    auto it = settings.find("definedNames");
    if (it == settings.end() || !it->is_object())
        return names;
    for (auto n = it->begin(); n != it->end(); ++n)
        if (n->is_string())
            names.insert(QString::fromStdString(n.key()).toUpper(), QString::fromStdString(n->get<std::string>()));
    return names;
}

// Parses afresh on every call and does not use any Recalculator cache, so it suits one-off
// evaluations.
Value evaluateFormula(const QString& formula, const CellStore& cells, const DefinedNames& names, double nowSerial)
{
    const auto parsed = parseFormula(formula);
    EvalEnvironment env{&cells, &names, nowSerial};
    FormulaEvaluator ev(env);
    return ev.evaluate(*parsed);
}

// The cache is keyed by exact formula text, so identical formulas in different cells share one
// parsed form.
std::shared_ptr<const ParsedFormula> Recalculator::parsed(const QString& formula)
{
    auto it = cache_.constFind(formula);
    if (it != cache_.constEnd())
        return *it;
    auto p = parseFormula(formula);
    cache_.insert(formula, p);
    return p;
}

// Relies on forEach visiting cells in the same order as in buildGraph: the k-th formula seen must
// sit at the same grid index with the same text. The final size check catches formulas that were
// removed from the end.
bool Recalculator::graphMatches(const CellStore& cells, const DefinedNames& names) const
{
    if (!built_ || !(names == names_))
        return false;
    size_t k = 0;
    bool same = true;
    cells.forEach([&](CellAddress a, const CellRecord& r) {
        if (!same || !r.hasFormula())
            return;
        if (k >= formulas_.size() || formulas_[k].grid != gridIndex(a) || formulas_[k].text != *r.formula)
            same = false;
        ++k;
    });
    return same && k == formulas_.size();
}

void Recalculator::buildGraph(const CellStore& cells, const DefinedNames& names)
{
    formulas_.clear();
    rects_.clear();
    volatileIds_.clear();
    // Dense tables over the whole sheet let later lookups by grid index skip any hashing.
    formulaAt_.assign(kMaxRows * kMaxCols, -1);
    cellDependants_.assign(kMaxRows * kMaxCols, {});
    rectsByColumn_.assign(kMaxCols, {});
    names_ = names;

    QHash<QString, std::shared_ptr<const ParsedFormula>> used;
    // All formula ids are assigned in this first pass, before any edges are built, because range
    // nodes list the formulas inside them through formulaAt_.
    cells.forEach([&](CellAddress a, const CellRecord& r) {
        if (!r.hasFormula())
            return;
        FormulaCell f;
        f.grid = gridIndex(a);
        f.text = *r.formula;
        f.parsed = parsed(f.text);
        used.insert(f.text, f.parsed);
        formulaAt_[f.grid] = static_cast<int>(formulas_.size());
        formulas_.push_back(std::move(f));
    });
    // Replacing the cache with only the texts now in use drops parsed forms of formulas that were
    // deleted.
    cache_ = std::move(used);

    QHash<quint64, int> rectIds;
    for (int id = 0; id < static_cast<int>(formulas_.size()); ++id) {
        FormulaCell& f = formulas_[id];
        if (f.parsed->isVolatile)
            volatileIds_.push_back(id);
        // A formula reads its direct references plus the ranges of any defined names it uses. A
        // name that does not resolve adds no edge.
        std::vector<CellRect> reads = f.parsed->references;
        for (const QString& n : f.parsed->names)
            if (auto r = nameRect(names, n))
                reads.push_back(*r);
        for (const CellRect& raw : reads) {
            // Ranges lying wholly off the sheet are dropped, and partly-off ranges are cut to the
            // sheet.
            const auto r = raw.clippedToSheet();
            if (!r)
                continue;
            // A single cell becomes a direct edge. Its dependants list is what recalculateChanged
            // follows when that cell changes.
            if (r->isSingleCell()) {
                const int g = gridIndex(r->topLeft());
                f.cells.push_back(g);
                cellDependants_[g].push_back(id);
                continue;
            }
            const quint64 key = rectKey(*r);
            int rid = rectIds.value(key, -1);
            // The first time a range is seen, it becomes a node listing every formula inside it
            // and is indexed under each of its columns. Later formulas reading the same range
            // reuse that node.
            if (rid < 0) {
                rid = static_cast<int>(rects_.size());
                rectIds.insert(key, rid);
                RectNode node;
                node.rect = *r;
                for (int row = r->top; row <= r->bottom; ++row)
                    for (int col = r->left; col <= r->right; ++col) {
                        const int fid = formulaAt_[gridIndex({row, col})];
                        if (fid >= 0)
                            node.inside.push_back(fid);
                    }
                rects_.push_back(std::move(node));
                for (int col = r->left; col <= r->right; ++col)
                    rectsByColumn_[col].push_back(rid);
            }
            f.rects.push_back(rid);
            rects_[rid].dependants.push_back(id);
        }
    }
    rankFormulas();
    built_ = true;
}

// Tarjan's strongly connected components over formula cells and range nodes, without recursion.
// Edges run from a formula to what it reads, so components come out precedents first.
void Recalculator::rankFormulas()
{
    // Node ids 0 … nf-1 are formulas and nf onward are range nodes. A range node's edges go to the
    // formulas inside it, so a chain through a range is ranked like a direct reference.
    const int nf = static_cast<int>(formulas_.size());
    const int n = nf + static_cast<int>(rects_.size());
    std::vector<int> index(n, -1), low(n, 0), stack;
    std::vector<char> onStack(n, 0);
    int counter = 0, rank = 0;

    auto edgeCount = [&](int v) -> int {
        if (v < nf)
            return static_cast<int>(formulas_[v].cells.size() + formulas_[v].rects.size());
        return static_cast<int>(rects_[v - nf].inside.size());
    };
    auto edge = [&](int v, int k) -> int {
        if (v < nf) {
            const FormulaCell& f = formulas_[v];
            if (k < static_cast<int>(f.cells.size()))
                return formulaAt_[f.cells[k]];   // -1 for a constant cell
            return nf + f.rects[k - f.cells.size()];
        }
        return rects_[v - nf].inside[k];
    };

    struct Frame {
        int v;
        int next;
    };
    std::vector<Frame> call;
    for (int root = 0; root < n; ++root) {
        if (index[root] >= 0)
            continue;
        call.push_back({root, 0});
        index[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = 1;
        while (!call.empty()) {
            Frame& fr = call.back();
            const int v = fr.v;
            if (fr.next < edgeCount(v)) {
                const int w = edge(v, fr.next++);
                // Edges to constant cells are skipped, since they need no ordering.
                if (w < 0)
                    continue;
                if (index[w] < 0) {
                    index[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = 1;
                    call.push_back({w, 0});
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            // A finished component gets the next rank, and precedents finish first. Example:
            // B1=A1+1 and C1=B1*2 give B1 rank 0 and C1 rank 1, while A1 is a constant and has no
            // node.
            if (low[v] == index[v]) {
                std::vector<int> component;
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = 0;
                    component.push_back(w);
                } while (w != v);
                // A lone formula counts as a cycle only if it names its own cell. Self-reads
                // through a range give a formula-plus-range component of size 2, which is caught
                // above.
                bool cycle = component.size() > 1;
                if (!cycle && v < nf) {
                    const FormulaCell& f = formulas_[v];
                    cycle = std::find(f.cells.begin(), f.cells.end(), f.grid) != f.cells.end();
                }
                // Range nodes have no rank, so only formula members are stamped.
                for (int m : component)
                    if (m < nf) {
                        formulas_[m].rank = rank;
                        formulas_[m].onCycle = cycle;
                    }
                ++rank;
            }
            call.pop_back();
            if (!call.empty()) {
                const int parent = call.back().v;
                low[parent] = std::min(low[parent], low[v]);
            }
        }
    }
}

std::vector<CellAddress> Recalculator::evaluate(CellStore& cells, const DefinedNames& names, std::vector<int> ids,
                                                double nowSerial)
{
    // Sorting by rank guarantees precedents are computed first. Ties are broken by id so that
    // results are repeatable.
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
        return formulas_[a].rank != formulas_[b].rank ? formulas_[a].rank < formulas_[b].rank : a < b;
    });
    EvalEnvironment env{&cells, &names, nowSerial};
    FormulaEvaluator ev(env);
    std::vector<CellAddress> changed;
    const CellValue refError(errorText(FormulaError::Ref));
    for (int id : ids) {
        const FormulaCell& f = formulas_[id];
        const CellAddress a = gridAddress(f.grid);
        // Cells on a cycle are not evaluated; they get the #REF! error text.
        const CellValue result = f.onCycle ? refError : ev.storedResult(ev.evaluate(*f.parsed));
        CellRecord* rec = cells.edit(a);
        // Only values that actually differ are written and reported, so callers can limit redraws
        // to those cells.
        if (!(rec->value == result)) {
            rec->value = result;
            changed.push_back(a);
        }
    }
    return changed;
}

std::vector<CellAddress> Recalculator::recalculateAll(CellStore& cells, const DefinedNames& names, double nowSerial)
{
    if (!graphMatches(cells, names))
        buildGraph(cells, names);
    std::vector<int> ids(formulas_.size());
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
        ids[i] = i;
    return evaluate(cells, names, std::move(ids), nowSerial);
}

std::vector<CellAddress> Recalculator::recalculateChanged(CellStore& cells, const DefinedNames& names,
                                                          const std::vector<CellAddress>& changed, double nowSerial)
{
    if (!graphMatches(cells, names))
        buildGraph(cells, names);
    // dirty keeps each formula queued once. fired keeps each range node from fanning out more than
    // once per call.
    std::vector<char> dirty(formulas_.size(), 0), fired(rects_.size(), 0);
    std::vector<int> ids, queue;
    auto markDirty = [&](int id) {
        if (dirty[id])
            return;
        dirty[id] = 1;
        ids.push_back(id);
        queue.push_back(formulas_[id].grid);
    };
    for (const CellAddress& a : changed) {
        if (!a.inSheet())
            continue;
        const int g = gridIndex(a);
        // An edited formula is itself dirty, and markDirty also queues its cell so that its
        // readers follow. An edited constant only queues its cell.
        if (formulaAt_[g] >= 0)
            markDirty(formulaAt_[g]);
        else
            queue.push_back(g);
    }
    // Volatile formulas such as those calling NOW or TODAY are recomputed on every call, whatever
    // changed.
    for (int id : volatileIds_)
        markDirty(id);
    // The queue is processed last-in first-out. The order does not matter because evaluate sorts
    // by rank. This marks every formula that might change, even if a precedent's value turns out
    // unchanged.
    while (!queue.empty()) {
        const int g = queue.back();
        queue.pop_back();
        for (int id : cellDependants_[g])
            markDirty(id);
        const CellAddress a = gridAddress(g);
        // Only the range nodes that cover this cell's column are checked. Example: editing A5
        // fires a SUM(A1:A10) node, marking its formula, whose cell is then queued in turn.
        for (int rid : rectsByColumn_[a.col]) {
            if (fired[rid] || !rects_[rid].rect.contains(a))
                continue;
            fired[rid] = 1;
            for (int id : rects_[rid].dependants)
                markDirty(id);
        }
    }
    return evaluate(cells, names, std::move(ids), nowSerial);
}

} // namespace lekhora::sheet
