/*
 * Turns formula text into a flat tree of nodes that evaluation walks, in three steps.
 * prepareFormulaText normalizes the text, tokenizeFormula splits it into tokens, and Parser reads
 * the tokens by recursive descent. Parser appends each node to ParsedFormula::nodes and passes
 * node indices between its methods. It also records the references, names and volatility the
 * formula needs. parseFormula ties the steps together: a tokenizing failure becomes #NAME?, and a
 * parse failure stores the parser's first error with root reset to -1. Nesting depth and tree
 * height are both capped, so a hostile formula cannot recurse without bound here or during
 * evaluation.
 */
#include "efficiency/sheet/formulaparser.h"

#include "efficiency/sheet/functioncatalogue.h"
#include "efficiency/sheet/numbertext.h"

#include <algorithm>

namespace lekhora::sheet {

// One pass with a quote toggle. Example: `=sum($a$1,"x$")` becomes `SUM(A1,"x$")`, because text
// inside the literal keeps its `$` and case.
QString prepareFormulaText(QStringView formula)
{
    QStringView s = formula;
    // Only one leading `=` is dropped. In `==1` the second one reaches the parser as an Eq
    // operator where an operand belongs, which fails with #NAME?.
    if (s.startsWith(u'='))
        s = s.mid(1);
    QString out;
    out.reserve(s.size());
    bool inString = false;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == u'"') {
            inString = !inString;   // a doubled quote toggles twice and stays inside
            out.append(ch);
        } else if (inString) {
            out.append(ch);
        } else if (c == u'$') {
            continue;
        } else if (c >= u'a' && c <= u'z') {
            // Subtracting 32 maps ASCII a–z onto A–Z. Non-ASCII letters pass through unchanged and
            // later match no token.
            out.append(QChar(c - 32));
        } else {
            out.append(ch);
        }
    }
    return out;
}

namespace {

// These classifiers accept ASCII only, so accented letters or other Unicode digits end up in the
// operator branch and make tokenizing fail.
bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

} // namespace

// Each token's kind is chosen by its first character: a quote gives String, a digit gives Number,
// a letter gives Name, and anything else must be an operator. It returns false on an unclosed
// string or an unknown character, and `out` then holds only the tokens read so far.
bool tokenizeFormula(QStringView s, std::vector<FormulaToken>& out)
{
    out.clear();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (isBlank(c)) {
            ++i;
            continue;
        }
        FormulaToken t;
        if (c == u'"') {
            QString lit;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == u'"') {
                    // Inside a literal, a doubled quote is an escaped quote, so `"a""b"` yields
                    // the text a"b.
                    if (i + 1 < n && s[i + 1] == u'"') {
                        lit.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                lit.append(s[i]);
                ++i;
            }
            if (!closed)
                return false;
            t.kind = FormulaToken::Kind::String;
            t.text = lit;
        } else if (isDigit(c)) {
            const qsizetype start = i;
            while (i < n && isDigit(s[i].unicode()))
                ++i;
            if (i + 1 < n && s[i] == u'.' && isDigit(s[i + 1].unicode())) {
                ++i;
                while (i < n && isDigit(s[i].unicode()))
                    ++i;
            }
            if (i < n && (s[i] == u'E' || s[i] == u'e')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && isDigit(s[j].unicode())) {
                    while (j < n && isDigit(s[j].unicode()))
                        ++j;
                    i = j;
                }
            }
            t.kind = FormulaToken::Kind::Number;
            t.text = s.mid(start, i - start).toString();
            // A text that readPlainNumber rejects is stored as the number 0.
            t.number = readPlainNumber(t.text).value_or(0.0);
        } else if (isLetter(c)) {
            const qsizetype start = i;
            ++i;
            // Names continue over letters, digits and points, so `A1`, `SUM` and `X.Y` each form
            // one Name token.
            while (i < n && (isLetter(s[i].unicode()) || isDigit(s[i].unicode()) || s[i] == u'.'))
                ++i;
            t.kind = FormulaToken::Kind::Name;
            t.text = s.mid(start, i - start).toString().toUpper();
        } else {
            t.kind = FormulaToken::Kind::Op;
            // d is 0 at the end of the text, so a trailing `<` or `>` is read as the
            // single-character operator.
            const char16_t d = i + 1 < n ? s[i + 1].unicode() : 0;
            // Two-character operators are tested first; otherwise `<=` would split into Lt
            // followed by Eq.
            if (c == u'<' && d == u'>') {
                t.op = FormulaOp::Ne;
                i += 2;
            } else if (c == u'<' && d == u'=') {
                t.op = FormulaOp::Le;
                i += 2;
            } else if (c == u'>' && d == u'=') {
                t.op = FormulaOp::Ge;
                i += 2;
            } else {
                switch (c) {
                case u'(': t.op = FormulaOp::LParen; break;
                case u')': t.op = FormulaOp::RParen; break;
                case u',': t.op = FormulaOp::Comma; break;
                case u':': t.op = FormulaOp::Colon; break;
                case u'+': t.op = FormulaOp::Plus; break;
                case u'-': t.op = FormulaOp::Minus; break;
                case u'*': t.op = FormulaOp::Star; break;
                case u'/': t.op = FormulaOp::Slash; break;
                case u'^': t.op = FormulaOp::Caret; break;
                case u'&': t.op = FormulaOp::Amp; break;
                case u'%': t.op = FormulaOp::Percent; break;
                case u'=': t.op = FormulaOp::Eq; break;
                case u'<': t.op = FormulaOp::Lt; break;
                case u'>': t.op = FormulaOp::Gt; break;
                default: return false;
                }
                ++i;
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

namespace {

// A name of one or two letters and one to three digits reads as a cell reference (row 0 and rows
// past the sheet are allowed and read as empty cells).
bool readCellName(const QString& name, CellAddress& out)
{
    // Letters must all come before digits. `AB12` gives row 12, while `ABC1`, `A1234`, `A1B` and a
    // bare `A` all fail and stay plain names.
    const qsizetype n = name.size();
    qsizetype i = 0;
    while (i < n && isLetter(name[i].unicode()))
        ++i;
    if (i < 1 || i > 2)
        return false;
    const qsizetype digits = n - i;
    if (digits < 1 || digits > 3)
        return false;
    int row = 0;
    for (qsizetype k = i; k < n; ++k) {
        if (!isDigit(name[k].unicode()))
            return false;
        row = row * 10 + (name[k].unicode() - u'0');
    }
    // The row is not range-checked here, so `A0` and `ZZ999` both read as cells.
    out = {row, columnIndex(QStringView(name).left(i))};
    return true;
}

// Each precedence level reads its operands from the next higher level and folds them left to
// right. From lowest to highest the levels are: comparisons, &, + and -, * and /, ^, prefix signs,
// postfix %, then operands. Because power() calls unary(), `-2^2` reads as (-2)^2 = 4, and `2^3^2`
// reads as (2^3)^2.
class Parser {
public:
    Parser(const std::vector<FormulaToken>& tokens, ParsedFormula& f) : t_(tokens), f_(f) {}

    void run()
    {
        // A complete expression must consume every token. For example, `1 2` stops after 1 and
        // fails with #ERROR!.
        const int root = comparison();
        if (failed())
            return;
        if (pos_ < t_.size()) {
            fail(FormulaError::Error);   // text left over after a complete expression
            return;
        }
        f_.root = root;
    }

    FormulaError error() const { return error_; }

private:
    bool failed() const { return error_ != FormulaError::None; }
    // The first error sticks and later calls do not overwrite it. It returns -1 so callers can
    // write `return fail(...)`.
    int fail(FormulaError e)
    {
        if (!failed())
            error_ = e;
        return -1;
    }
    bool atOp(FormulaOp op) const
    {
        return pos_ < t_.size() && t_[pos_].kind == FormulaToken::Kind::Op && t_[pos_].op == op;
    }
    FormulaOp peekOp() const
    {
        return pos_ < t_.size() && t_[pos_].kind == FormulaToken::Kind::Op ? t_[pos_].op : FormulaOp::None;
    }
    // Operand index -1 (absent) counts as height 0, so leaf nodes get height 1.
    int heightOf(int node) const { return node >= 0 && size_t(node) < heights_.size() ? heights_[size_t(node)] : 0; }
    // Every node goes through here: its height is one more than its tallest operand's, and a tree
    // taller than the limit fails the formula instead of being built.
    int add(FormulaNode n, int operandHeight = 0)
    {
        // Example: in 1+1+1 the leaves have height 1, the first Binary node 2 and the second 3. A
        // chain of n operators reaches height n+1, so 1000 chained pluses exceed
        // kMaxFormulaTreeHeight and fail.
        const int height = 1 + std::max({operandHeight, heightOf(n.a), heightOf(n.b)});
        if (height > kMaxFormulaTreeHeight)
            return fail(FormulaError::Error);
        f_.nodes.push_back(std::move(n));
        // heights_ stays parallel to f_.nodes. caughtArgument truncates both to the same size when
        // it rolls back.
        heights_.resize(f_.nodes.size());
        heights_.back() = height;
        return static_cast<int>(f_.nodes.size()) - 1;
    }
    int binary(FormulaOp op, int a, int b)
    {
        FormulaNode n;
        n.kind = FormulaNode::Kind::Binary;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(std::move(n));
    }

    // Raises depth_ for the guard's scope and lowers it on every return path, including early
    // failures.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) { ++p.depth_; }
        ~DepthGuard() { --p.depth_; }
    };

    int comparison()
    {
        int left = concat();
        while (!failed()) {
            const FormulaOp op = peekOp();
            if (op != FormulaOp::Eq && op != FormulaOp::Ne && op != FormulaOp::Lt && op != FormulaOp::Gt
                && op != FormulaOp::Le && op != FormulaOp::Ge)
                break;
            ++pos_;
            const int right = concat();
            if (failed())
                return -1;
            // Comparisons chain left to right: `1<2=TRUE` reads as (1<2)=TRUE.
            left = binary(op, left, right);
        }
        return failed() ? -1 : left;
    }
    int concat()
    {
        int left = additive();
        while (!failed() && atOp(FormulaOp::Amp)) {
            ++pos_;
            const int right = additive();
            if (failed())
                return -1;
            left = binary(FormulaOp::Amp, left, right);
        }
        return failed() ? -1 : left;
    }
    int additive()
    {
        int left = multiplicative();
        while (!failed() && (atOp(FormulaOp::Plus) || atOp(FormulaOp::Minus))) {
            const FormulaOp op = peekOp();
            ++pos_;
            const int right = multiplicative();
            if (failed())
                return -1;
            left = binary(op, left, right);
        }
        return failed() ? -1 : left;
    }
    int multiplicative()
    {
        int left = power();
        while (!failed() && (atOp(FormulaOp::Star) || atOp(FormulaOp::Slash))) {
            const FormulaOp op = peekOp();
            ++pos_;
            const int right = power();
            if (failed())
                return -1;
            left = binary(op, left, right);
        }
        return failed() ? -1 : left;
    }
    int power()
    {
        int left = unary();
        while (!failed() && atOp(FormulaOp::Caret)) {
            ++pos_;
            const int right = unary();
            if (failed())
                return -1;
            left = binary(FormulaOp::Caret, left, right);
        }
        return failed() ? -1 : left;
    }
    int unary()
    {
        // Every unary() call counts, as well as each parenthesis and call. A nested parenthesis
        // therefore costs two levels: the 50th nested parenthesis puts the inner unary at depth
        // 101, which is over kMaxFormulaNesting. A chain of 100 minus signs fails the same way.
        DepthGuard guard(*this);
        if (depth_ > kMaxFormulaNesting)
            return fail(FormulaError::Error);
        if (atOp(FormulaOp::Minus) || atOp(FormulaOp::Plus)) {
            const bool negate = atOp(FormulaOp::Minus);
            ++pos_;
            const int operand = unary();
            if (failed())
                return -1;
            FormulaNode n;
            // A leading `+` is kept as an Identity node rather than dropped. `--1` gives
            // Negate(Negate(1)).
            n.kind = negate ? FormulaNode::Kind::Negate : FormulaNode::Kind::Identity;
            n.a = operand;
            return add(std::move(n));
        }
        int p = primary();
        // Postfix % repeats and binds tighter than the signs: `-50%%` reads as
        // Negate(Percent(Percent(50))).
        while (!failed() && atOp(FormulaOp::Percent)) {
            ++pos_;
            FormulaNode n;
            n.kind = FormulaNode::Kind::Percent;
            n.a = p;
            p = add(std::move(n));
        }
        return failed() ? -1 : p;
    }

    int primary()
    {
        if (pos_ >= t_.size())
            return fail(FormulaError::Error);   // ends where an operand is expected
        const FormulaToken& tok = t_[pos_];
        switch (tok.kind) {
        case FormulaToken::Kind::Number: {
            ++pos_;
            FormulaNode n;
            n.kind = FormulaNode::Kind::Number;
            n.number = tok.number;
            return add(std::move(n));
        }
        case FormulaToken::Kind::String: {
            ++pos_;
            FormulaNode n;
            n.kind = FormulaNode::Kind::Text;
            n.text = tok.text;
            return add(std::move(n));
        }
        case FormulaToken::Kind::Op:
            if (tok.op == FormulaOp::LParen) {
                DepthGuard guard(*this);
                if (depth_ > kMaxFormulaNesting)
                    return fail(FormulaError::Error);
                ++pos_;
                const int inner = comparison();
                if (failed())
                    return -1;
                if (!atOp(FormulaOp::RParen))
                    return fail(FormulaError::Error);
                ++pos_;
                // Parentheses add no node of their own. The grouping survives only in the tree's
                // shape.
                return inner;
            }
            // For example, `1+*2` or the empty argument in `SUM(1,,2)` fail here with #NAME?.
            return fail(FormulaError::Name);   // an operator, comma or `)` where an operand belongs
        case FormulaToken::Kind::Name:
            break;
        }
        // A name: function call, reference or range, logical, or defined name.
        ++pos_;
        // A name followed by `(` is always a call, even one shaped like a cell. `A1(` becomes a
        // call to an unknown function.
        if (atOp(FormulaOp::LParen))
            return call(tok.text);
        CellAddress a;
        if (readCellName(tok.text, a)) {
            // The second corner must be its own cell-shaped Name token. `A1:5` or `A1:SUM` fail
            // with #REF!.
            if (atOp(FormulaOp::Colon)) {
                ++pos_;
                CellAddress b;
                if (pos_ >= t_.size() || t_[pos_].kind != FormulaToken::Kind::Name || !readCellName(t_[pos_].text, b))
                    return fail(FormulaError::Ref);
                ++pos_;
                FormulaNode n;
                n.kind = FormulaNode::Kind::Range;
                n.rect = CellRect::fromCorners(a, b);
                // References are recorded once per occurrence, so a cell used twice appears twice.
                f_.references.push_back(n.rect);
                return add(std::move(n));
            }
            FormulaNode n;
            n.kind = FormulaNode::Kind::Cell;
            n.rect = CellRect::single(a);
            f_.references.push_back(n.rect);
            return add(std::move(n));
        }
        // TRUE and FALSE are logical literals only when no `(` follows; `TRUE()` reaches call()
        // above.
        if (tok.text == QLatin1String("TRUE") || tok.text == QLatin1String("FALSE")) {
            FormulaNode n;
            n.kind = FormulaNode::Kind::Logical;
            n.logical = tok.text == QLatin1String("TRUE");
            return add(std::move(n));
        }
        FormulaNode n;
        n.kind = FormulaNode::Kind::Name;
        n.text = tok.text;
        // Unlike references, defined names are listed only once each.
        if (!f_.names.contains(tok.text))
            f_.names.append(tok.text);
        return add(std::move(n));
    }

    // Arguments are full comparisons separated by commas, and `()` gives zero arguments.
    int call(const QString& name)
    {
        DepthGuard guard(*this);
        if (depth_ > kMaxFormulaNesting)
            return fail(FormulaError::Error);
        ++pos_;   // (
        const int fn = functionIndex(name);
        const bool isIfError = fn >= 0 && fn == functionIndex(QStringLiteral("IFERROR"));
        // Volatility is marked by name, before the arguments are read, so any call to NOW or TODAY
        // marks the formula volatile.
        if (name == QLatin1String("NOW") || name == QLatin1String("TODAY"))
            f_.isVolatile = true;
        std::vector<int> args;
        if (atOp(FormulaOp::RParen)) {
            ++pos_;
        } else {
            for (;;) {
                int arg;
                // Only IFERROR's first argument may contain a reading failure. A failure anywhere
                // else ends the whole parse.
                if (isIfError && args.empty())
                    arg = caughtArgument();
                else
                    arg = comparison();
                if (failed())
                    return -1;
                args.push_back(arg);
                if (atOp(FormulaOp::Comma)) {
                    ++pos_;
                    continue;
                }
                if (atOp(FormulaOp::RParen)) {
                    ++pos_;
                    break;
                }
                // For example, `SUM(1 2)` reaches this point at the token 2.
                return fail(FormulaError::Error);   // end or stray text where `,` or `)` belongs
            }
        }
        FormulaNode n;
        // An unknown function's arguments are still read, so syntax errors inside them fail the
        // formula. The call itself becomes a #NAME? node, so the error appears only when
        // evaluation reaches it.
        if (fn < 0) {
            n.kind = FormulaNode::Kind::Error;
            n.error = FormulaError::Name;
            return add(std::move(n));
        }
        n.kind = FormulaNode::Kind::Call;
        n.function = static_cast<short>(fn);
        n.firstArg = static_cast<int>(f_.args.size());
        n.argCount = static_cast<int>(args.size());
        int tallest = 0;
        for (const int arg : args)
            tallest = std::max(tallest, heightOf(arg));
        // The argument indices are appended only after every argument has been read. Nested calls
        // have already stored their own runs by then, so each call's arguments stay contiguous
        // from firstArg.
        f_.args.insert(f_.args.end(), args.begin(), args.end());
        // A Call node has no a or b, so the height of its tallest argument is passed in
        // explicitly.
        return add(std::move(n), tallest);
    }

    // The first argument of IFERROR: a reading failure inside it is caught like any other error,
    // and reading resumes at the comma that ends the argument (none: the formula fails).
    int caughtArgument()
    {
        // Saves the token position and the sizes of the growing lists, so a failed attempt can be
        // undone.
        const size_t start = pos_;
        const size_t nodeCount = f_.nodes.size();
        const size_t refCount = f_.references.size();
        const int arg = comparison();
        if (!failed())
            return arg;
        const FormulaError caught = error_;
        error_ = FormulaError::None;
        // Removes the nodes, heights and references added by the failed attempt, so no half-built
        // subtree remains.
        f_.nodes.resize(nodeCount);
        heights_.resize(nodeCount);
        f_.references.resize(refCount);
        // Looks for the comma that ends the argument, ignoring commas inside nested parentheses.
        // Example: in `IFERROR(1+*2, 0)` the attempt fails with #NAME?, the comma is found at
        // depth 0, and an Error node carrying #NAME? stands in for the first argument. call() then
        // reads the 0.
        int depth = 0;
        for (size_t k = start; k < t_.size(); ++k) {
            if (t_[k].kind != FormulaToken::Kind::Op)
                continue;
            if (t_[k].op == FormulaOp::LParen) {
                ++depth;
            } else if (t_[k].op == FormulaOp::RParen) {
                // A `)` at depth 0 closes IFERROR before any comma, so no second argument exists
                // and the loop gives up.
                if (depth == 0)
                    break;
                --depth;
            } else if (t_[k].op == FormulaOp::Comma && depth == 0) {
                pos_ = k;
                FormulaNode n;
                n.kind = FormulaNode::Kind::Error;
                n.error = caught;
                return add(std::move(n));
            }
        }
        // The caught error was cleared above, so this reports #ERROR! as a fresh failure.
        return fail(FormulaError::Error);
    }

    // Both references are borrowed, so the Parser must not outlive the token vector or the formula
    // it fills.
    const std::vector<FormulaToken>& t_;
    ParsedFormula& f_;
    // pos_ is the index of the next unread token, and depth_ is the current nesting counted by
    // DepthGuard.
    size_t pos_ = 0;
    int depth_ = 0;
    std::vector<int> heights_;   // per node, parallel to f_.nodes
    FormulaError error_ = FormulaError::None;
};

} // namespace

std::shared_ptr<const ParsedFormula> parseFormula(QStringView formula)
{
    auto f = std::make_shared<ParsedFormula>();
    const QString prepared = prepareFormulaText(formula);
    std::vector<FormulaToken> tokens;
    if (!tokenizeFormula(prepared, tokens)) {
        // A tokenizing failure leaves no nodes and root at its default of -1.
        f->syntaxError = FormulaError::Name;
        return f;
    }
    Parser p(tokens, *f);
    p.run();
    if (p.error() != FormulaError::None) {
        f->syntaxError = p.error();
        // Nodes built before the failure stay in the vector, but the reset root keeps evaluation
        // from using them.
        f->root = -1;
    }
    return f;
}

} // namespace lekhora::sheet
